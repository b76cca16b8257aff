#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/main.h"
#include "app/shared/utils/restart_app_utils.h"
#include "platform/async/error_zone.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

namespace {

QString todaysLog(const QString &base) {
    QFile f(base + "/logs/" + QDate::currentDate().toString("yyyy-MM-dd") + "-log.txt");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST(AppEntry, SqliteCheckFailsWithTheMessageOnStandardError) {
    EXPECT_TRUE(app_entry::checkSqliteLibrary());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app_entry::checkSqliteLibrary(INT_MAX));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Falha ao carregar a dll sqlite3.dll junto ao executável. "), std::string::npos) << err;
}

TEST(AppEntry, StartsTheRootAndTheZoneLogsErrorsWhileTheProgramGoesOn) {
    ScopedBaseDir base;
    qputenv("ZANTREL_TEST_ROUTES", "1");
    const ErrorZone::Handler previous = ErrorZone::setHandler({});
    std::unique_ptr<QWidget> root(appMain({"--ignorado"}));
    ASSERT_NE(root, nullptr);
    const Guardado appWidget = dynamic_cast<AppWidget *>(root.get());
    ASSERT_NE(appWidget, nullptr);
    auto controller = appWidget->controller();
    EXPECT_EQ(controller.get(), modular::Modular::get<AppController>().get());
    EXPECT_EQ(controller->versaoApp(), "16.4.0");
    EXPECT_EQ(appWidget->navigator().currentPath(), "/");
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->rotaAtual.value() == QString("/"); }, 2000));

    // The test route's timer throws: the error and its stack land in the daily log.
    appWidget->navigator().push(AppModule::kTestErrorRoute);
    EXPECT_EQ(appWidget->navigator().currentPath(), AppModule::kTestErrorRoute);
    ASSERT_TRUE(QTest::qWaitFor([&] { return todaysLog(base.path()).contains("gerado pelo temporizador"); }, 3000));
    const QString log = todaysLog(base.path());
    EXPECT_TRUE(log.contains("Erro: Erro de teste gerado pelo temporizador"));
    // The stack of that error (earlier entries, such as start-up warnings, have none).
    const int stackAt = log.indexOf("StackTrace da exceção", log.indexOf("gerado pelo temporizador"));
    ASSERT_GE(stackAt, 0);
    EXPECT_TRUE(log.mid(stackAt).contains("#1 ")) << log.toStdString();
    EXPECT_FALSE(log.mid(stackAt, 80).contains("null"));

    // ...and the program goes on: the page still answers its button.
    auto *button = appWidget->navigator().currentPage()->findChild<QPushButton *>("gerarErro");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(todaysLog(base.path()).contains("gerado pelo botão"));
    EXPECT_TRUE(appWidget->navigator().popPage(appWidget->navigator().currentPage()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->rotaAtual.value() == QString("/"); }, 2000));

    controller.reset();
    root.reset();
    EXPECT_FALSE(modular::Modular::injector().isStarted<AppModule>());
    qunsetenv("ZANTREL_TEST_ROUTES");
    ErrorZone::setHandler(previous);
}

TEST(AppEntry, TestRouteExistsOnlyWhenAsked) {
    qunsetenv("ZANTREL_TEST_ROUTES");
    std::unique_ptr<QWidget> root(appMain({}));
    auto *appWidget = dynamic_cast<AppWidget *>(root.get());
    ASSERT_NE(appWidget, nullptr);
    EXPECT_THROW(appWidget->navigator().push(AppModule::kTestErrorRoute), modular::RouteNotFoundException);
}

TEST(AppEntry, RestartMountsAFreshRootModule) {
    std::unique_ptr<QWidget> root(appMain({}));
    const Guardado appWidget = dynamic_cast<AppWidget *>(root.get());
    ASSERT_NE(appWidget, nullptr);
    std::weak_ptr<AppController> first = appWidget->controller();
    appWidget->navigator().pushPage(new QWidget, "outra");
    RestartAppUtils::restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.expired(); }, 2000));
    EXPECT_NE(appWidget->controller(), nullptr);
    EXPECT_EQ(appWidget->controller().get(), modular::Modular::get<AppController>().get());
    EXPECT_EQ(appWidget->navigator().routes().size(), 1);
    EXPECT_EQ(appWidget->navigator().currentPath(), "/");
    EXPECT_EQ(&modular::Modular::to(), &appWidget->navigator());
    EXPECT_EQ(appWidget->controller()->versaoApp(), "16.4.0");
}

// The register screens mounted in the root open with what the root binds.
TEST(AppEntry, RootOpensTheRegisterScreens) {
    ScopedBaseDir base;
    std::unique_ptr<QWidget> root(appMain({}));
    auto *appWidget = dynamic_cast<AppWidget *>(root.get());
    ASSERT_NE(appWidget, nullptr);
    for (const char *rota : {"/produto/", "/prod_grupo/", "/prod_unidade/", "/operador/adicionar", "/dados_empresa/",
                              "/configuracoes/cidade/buscar"}) {
        SCOPED_TRACE(rota);
        EXPECT_NO_THROW(appWidget->navigator().push(QString::fromLatin1(rota)));
        EXPECT_NE(appWidget->navigator().currentPage(), nullptr);
        EXPECT_TRUE(appWidget->navigator().popPage(appWidget->navigator().currentPage()));
    }
}

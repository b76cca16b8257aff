// Pages of the program's own root on a desktop, driven by the X server's
// pointer and keyboard: a page that can go back draws the back arrow at the
// start of its title bar and the arrow goes back as Esc does; Esc typed right
// after a page opened, with no click on it first, goes back as well; a form
// with changes asks before the arrow leaves it.
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "runner/runner_window.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The program's root in the program's own window, as the runner hosts it.
struct Desktop {
    root_app::Root root;
    runner::RunnerWindow window;
    AppWidget *widget;
    explicit Desktop(std::function<void()> beforeShow = {}) : widget(root.widget.release()) {
        window.setCentralWidget(widget);
        if (beforeShow) beforeShow();
        window.setGeometry(100, 40, 1100, 700);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() != "/"; }, 2000));
        root_app::settle();
    }
    modular::Navigator &nav() { return widget->navigator(); }
    QWidget *page() { return nav().currentPage(); }
    bool on(const QString &path, int ms = 5000) {
        return QTest::qWaitFor([&] { return nav().currentPath() == path && !QApplication::activeModalWidget(); }, ms);
    }
    // The page of `path`, opened over the one showing, once it is laid out.
    QWidget *open(const QString &path) {
        EXPECT_TRUE(nav().push(path));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }, 5000));
        root_app::settle(5);
        return page();
    }
};

// The visible back arrow of the page's title bar, or null.
QToolButton *arrow(QWidget *page) {
    for (auto *bar : page->findChildren<AppBarWidget *>())
        if (bar->isVisible() && bar->backButton()->isVisible()) return bar->backButton();
    return nullptr;
}

void clickOnScreen(QWidget *w) {
    const QPoint c = w->mapToGlobal(w->rect().center());
    x11::click(c.x(), c.y());
}

}  // namespace

TEST(BackArrow, AReportAStockListAndTheDeliveryBoardGoBackByTheArrowAndByEscAtOnce) {
    Desktop d;
    const QString first = d.nav().currentPath();
    EXPECT_EQ(arrow(d.page()), nullptr) << "the first screen has nothing to go back to";
    const char *paths[] = {"/relatorios/vendas", "/estoque/entrada/entrada_manual", "/delivery/"};
    for (const char *p : paths) {
        const QString path = QString::fromLatin1(p);
        SCOPED_TRACE(p);
        // Esc on the real keyboard, with nothing clicked since the page opened.
        d.open(path);
        x11::key(QStringLiteral("Escape"));
        EXPECT_TRUE(d.on(first)) << "Esc left " << d.nav().currentPath().toStdString();

        QWidget *page = d.open(path);
        QToolButton *back = arrow(page);
        ASSERT_TRUE(back);
        QString name = path;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QImage shot = screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar") + name + QStringLiteral(".png"));
        // At the start of the bar, drawn.
        const QPoint at = back->mapTo(d.widget, QPoint(0, 0));
        EXPECT_LT(at.x(), 16);
        EXPECT_GT(screenshot::colours(shot, QRect(at, back->size())), 1);
        clickOnScreen(back);
        EXPECT_TRUE(d.on(first)) << "the arrow left " << d.nav().currentPath().toStdString();
    }
}

TEST(BackArrow, AFormWithChangesAsksBeforeTheArrowLeavesIt) {
    Desktop d;
    const QString first = d.nav().currentPath();
    QWidget *form = d.open(QStringLiteral("/cliente/adicionar"));
    auto *nome = form->findChild<QLineEdit *>(QStringLiteral("Nome"));
    ASSERT_TRUE(nome);
    clickOnScreen(nome);
    x11::key(QStringLiteral("j o a o"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nome->text() == QLatin1String("joao"); }, 3000)) << nome->text().toStdString();

    // The question is a modal sheet: it is answered from the event loop it runs.
    auto leaveAnswering = [&](const char *button) {
        auto texts = std::make_shared<QString>();
        pela_janela::quando([] { return QApplication::activeModalWidget(); }, [texts, button](QWidget *sheet) {
            for (auto *l : sheet->findChildren<QLabel *>()) *texts += l->text() + QLatin1Char(' ');
            screenshot::save(sheet, pastaDeSaida() + QStringLiteral("/voltar_formulario_alterado.png"));
            QWidget *b = sheet->findChild<QWidget *>(QString::fromLatin1(button));
            if (b) pela_janela::clicar(b);
            else sheet->close();
        }, 10000);
        QToolButton *back = arrow(form);
        if (!back) {
            ADD_FAILURE() << "the form has no back arrow";
            return QString();
        }
        clickOnScreen(back);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !texts->isEmpty() && !QApplication::activeModalWidget(); }, 10000));
        return *texts;
    };
    EXPECT_TRUE(leaveAnswering("btn cancelar sheet").contains(QStringLiteral("Suas alterações não foram salvas.")));
    EXPECT_EQ(d.page(), form) << "Cancelar keeps the form";
    EXPECT_EQ(nome->text(), QStringLiteral("joao"));

    EXPECT_TRUE(leaveAnswering("btn descartar sheet").contains(QStringLiteral("Suas alterações não foram salvas.")));
    EXPECT_TRUE(d.on(first)) << d.nav().currentPath().toStdString();
}

// A file the program cannot open leaves it on the start-up error page; the
// restore screen it opens goes back to it by its arrow.
TEST(BackArrow, TheRestoreScreenFromTheStartUpErrorPageGoesBack) {
    Desktop d([] {
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion + 1));
        SQFLiteHelper::closeDb();
    });
    ErroInicializacaoAppPage *erro = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (erro = dynamic_cast<ErroInicializacaoAppPage *>(d.page())); }, 5000));
    const QString errorPath = d.nav().currentPath();
    root_app::settle(5);
    EXPECT_EQ(arrow(erro), nullptr);
    clickOnScreen(erro->botao(QStringLiteral("restaurarBackup")));
    RestaurarBackupPage *restore = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (restore = dynamic_cast<RestaurarBackupPage *>(d.page())); }, 5000));
    root_app::settle(5);
    QToolButton *back = arrow(restore);
    ASSERT_TRUE(back);
    screenshot::save(d.widget, pastaDeSaida() + QStringLiteral("/voltar_restaurar_backup.png"));
    clickOnScreen(back);
    EXPECT_TRUE(d.on(errorPath)) << d.nav().currentPath().toStdString();
}

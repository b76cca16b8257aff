/*
 * Drives the receipt settings from the database row up to the screen, with the real repository,
 * service, controller and page over a database opened for each fixture test. One path goes through
 * the service and repository and checks the stored row with plain SQL. Another opens the page
 * through the navigator, clicks its switches and reads the same row back. The last test needs
 * neither database nor navigator: it works the number widget against a settings object held in
 * memory.
 */
#include "app/modules/administrativo/config_comprovantes/components/numero_atendimento_widget.h"
#include "app/modules/administrativo/config_comprovantes/config_comprovantes_module.h"
#include "app/modules/administrativo/config_comprovantes/pages/config_comprovantes_page.h"
#include "app/modules/administrativo/config_comprovantes/services/config_comprovantes_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "dialog_driver.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/impressora_config/telas_impressao.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace telas_impressao;

// Smallest module tree that can reach the page: a blank widget at "/" to start from, and the
// settings module mounted under the path that the page test pushes. The imported export module
// sits at the root, beside the routes.
struct Root : modular::Module {
    std::vector<std::shared_ptr<modular::Module>> imports() override {
        return {std::make_shared<ConfigComprovantesExportModule>()};
    }
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/configuracoes/config_comprovantes"), std::make_shared<ConfigComprovantesModule>());
    }
};

// Gives each test its own directory and database. The navigation members stay null until abrirApp
// is called, so tests that only need data never build a window.
class ConfigComprovantesTest : public ::testing::Test {
protected:
    // The directory comes first and the database is opened after it; TearDown undoes them in the
    // opposite order.
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
    }
    // Order matters here. The navigator was given a raw pointer to the host and the app's root, so
    // it goes before both. The fixture's own database handle is dropped before closeDb, and the
    // directory is removed last, once the database is closed.
    void TearDown() override {
        nav_.reset();
        host_.reset();
        app_.reset();
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // Call this after any SQL that prepares the row, so that the page loads the prepared values.
    // Navigating to "/" puts a page beneath the one pushed later, which gives the settings page
    // somewhere to return to.
    void abrirApp() {
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<Root>());
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(480, 1000);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate("/");
        host_->show();
    }
    // Reads the table afresh on each call, so it shows what is really stored at that moment.
    // EXPECT_EQ does not stop the function, hence the empty map when there is no row: first() on
    // an empty list would be invalid.
    QVariantMap linha() {
        const auto rows = db_->query(QStringLiteral("SELECT * FROM config_comprovantes"));
        EXPECT_EQ(rows.size(), 1);
        return rows.isEmpty() ? QVariantMap() : rows.first();
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    // Built with the fixture object, before SetUp runs, so constructing the repository must not
    // depend on an open database.
    ConfigComprovantesService service_{std::make_shared<ConfigComprovantesRepositoryLocal>()};
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

}  // namespace

TEST_F(ConfigComprovantesTest, NewDatabaseHoldsTheDefaultRow) {
    const QVariantMap row = linha();
    // Walks the repository's own flag list, so a flag added there is checked here too and must
    // default to on unless it is named below. For example, habilitado_ticket must hold 0 and
    // habilitado_venda 1.
    for (const auto &f : ConfigComprovantesRepositoryLocal::flags()) {
        const QString coluna = QString::fromLatin1(f.coluna);
        const bool desligado = coluna == "habilitado_numero_atendimento" || coluna == "habilitado_ticket" ||
                               coluna == "habilitado_impressao_logo";
        EXPECT_EQ(row.value(coluna).toInt(), desligado ? 0 : 1) << f.coluna;
    }
    EXPECT_TRUE(row.value("proximo_numero_atendimento").isNull());
    EXPECT_FALSE(row.value("data_hora_criado").isNull());
    EXPECT_TRUE(row.value("data_hora_deletado").isNull());

    const ConfigComprovantesDto config = service_.getConfig();
    EXPECT_EQ(config.fields.id, row.value("id_config_comprovantes").toString());
    ConfigComprovantesDto padrao = ConfigComprovantesFactory::newDto();
    // The id and timestamps differ between a stored row and a new object. Copying them over leaves
    // the settings themselves as the only possible difference.
    padrao.fields = config.fields;
    EXPECT_EQ(config, padrao);
}

TEST_F(ConfigComprovantesTest, EmptyTableGivesUnsavedDefaultsAndSavingInsertsThem) {
    db_->execute(QStringLiteral("DELETE FROM config_comprovantes"));
    const ConfigComprovantesDto a = service_.getConfig();
    const ConfigComprovantesDto b = service_.getConfig();
    ASSERT_TRUE(a.fields.id);
    // Two reads give two ids because each call builds new defaults while the table is empty.
    EXPECT_NE(a.fields.id, b.fields.id);
    EXPECT_FALSE(a.fields.dataHoraCriado);
    EXPECT_TRUE(a.habilitadoVenda);
    EXPECT_FALSE(a.habilitadoTicket);
    EXPECT_FALSE(service_.getFirst());  // the fallback is never stored

    ConfigComprovantesDto editado = a;
    editado.habilitadoTicket = true;
    editado.proximoNumeroAtendimento = 7;
    const ConfigComprovantesDto salvo = service_.saveOrUpdate(editado);
    EXPECT_TRUE(salvo.fields.dataHoraCriado);
    EXPECT_EQ(linha().value("habilitado_ticket").toInt(), 1);
    EXPECT_EQ(linha().value("proximo_numero_atendimento").toInt(), 7);
    const ConfigComprovantesDto lido = service_.getConfig();
    // The id handed out with the unsaved defaults survives the insert, so the object the caller
    // edited and the stored row are the same record.
    EXPECT_EQ(lido.fields.id, a.fields.id);
    EXPECT_EQ(lido.proximoNumeroAtendimento, 7);
}

TEST_F(ConfigComprovantesTest, AFlagIsOnOnlyWhenItsColumnHoldsOne) {
    ConfigComprovantesRepositoryLocal repo;
    // Starts from a complete map so that only the three columns changed below can affect the
    // result. Venda is on by default, so reading 2 as off shows that the test is for exactly 1,
    // not for any non-zero value.
    QVariantMap row = repo.toMap(ConfigComprovantesFactory::newDto());
    row["habilitado_venda"] = 2;
    row["habilitado_pix"] = QVariant();
    row["habilitado_sangria"] = 1;
    const ConfigComprovantesDto d = repo.fromMap(row);
    EXPECT_FALSE(d.habilitadoVenda);
    EXPECT_FALSE(d.habilitadoPix);
    EXPECT_TRUE(d.habilitadoSangria);
    EXPECT_FALSE(d.proximoNumeroAtendimento);
    // The store's text form lists the flags with pedido and logo last.
    const QString texto = ConfigComprovantesFactory::fromDto(d)->toString();
    EXPECT_TRUE(texto.endsWith("habilitadoPedidoAtendimento: true, habilitadoLogoEmpresa: false)")) << texto.toStdString();
}

TEST_F(ConfigComprovantesTest, PageShowsTheStoredFlagsAndSavesTheEdits) {
    // Both values differ from the defaults. Venda starts on, so seeing it unchecked proves that
    // the row was loaded, and 12 can later show whether saving disturbed the number.
    db_->execute(QStringLiteral("UPDATE config_comprovantes SET habilitado_venda = 0, proximo_numero_atendimento = 12"));
    abrirApp();
    nav_->push(QStringLiteral("/configuracoes/config_comprovantes"));
    const Guardado page = dynamic_cast<ConfigComprovantesPage *>(nav_->currentPage());
    ASSERT_TRUE(page);
    // The stored row replaces the defaults when the load ends.
    ASSERT_TRUE(testing_ui::waitFor([&] { return !page->chave("Venda")->isChecked(); }));
    EXPECT_TRUE(page->scaffold()->form()->isVisible());
    EXPECT_FALSE(page->scaffold()->deleteButton()->isVisible());
    EXPECT_TRUE(page->chave("Cancelamento")->isChecked());
    EXPECT_FALSE(page->chave("Logomarca")->isChecked());
    const QString rotulos = textos(page);
    for (const char *t : {"Os comprovantes habilitados serão impressos automaticamente.",
                          "Configure o próximo número no menu do Caixa", "Configurações",
                          "Imprime a logomarca configurada nos dados da empresa nos comprovantes"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
    screenshot(host_.get(), QStringLiteral("config_comprovantes"));

    // Leaving after a change asks first; declining keeps the page.
    QTest::mouseClick(page->chave("Ticket"), Qt::LeftButton, {}, QPoint(8, page->chave("Ticket")->height() / 2));
    // Clicks near the left edge, at half height, because QTest otherwise aims at the centre, which
    // may fall outside the clickable part of a wide check box.
    QTest::mouseClick(page->chave("Logomarca"), Qt::LeftButton, {}, QPoint(8, page->chave("Logomarca")->height() / 2));
    EXPECT_TRUE(page->chave("Ticket")->isChecked());
    QString pergunta;
    // Must be registered before requestBack, which does not return until the dialog has been
    // answered. The text is captured first, and a non-empty pergunta then proves that the question
    // was shown.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        pergunta = textos(d);
        static_cast<QDialog *>(d.data())->reject();
    });
    EXPECT_FALSE(page->scaffold()->requestBack());
    EXPECT_FALSE(pergunta.isEmpty());
    EXPECT_EQ(nav_->currentPage(), page);
    EXPECT_EQ(linha().value("habilitado_ticket").toInt(), 0);  // nothing stored before saving

    // Saving also leaves the page, so the current page must differ afterwards.
    page->scaffold()->saveFromAppBar();
    EXPECT_NE(nav_->currentPage(), page);
    const QVariantMap row = linha();
    EXPECT_EQ(row.value("habilitado_ticket").toInt(), 1);
    EXPECT_EQ(row.value("habilitado_impressao_logo").toInt(), 1);
    EXPECT_EQ(row.value("habilitado_venda").toInt(), 0);
    EXPECT_EQ(row.value("proximo_numero_atendimento").toInt(), 12);  // the page leaves the number alone
}

TEST_F(ConfigComprovantesTest, TheSettingsAreNeverDeleted) {
    ConfigComprovantesController c(std::make_shared<ConfigComprovantesService>(std::make_shared<ConfigComprovantesRepositoryLocal>()));
    EXPECT_FALSE(c.canDelete());
    // FAIL ends the test if deleteRecord returns normally; an exception of another type is not
    // caught here and fails the test as well.
    try {
        c.deleteRecord();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Não é possível excluir a configuração de comprovantes.");
    }
    c.load();
    EXPECT_EQ(c.config->base.id, linha().value("id_config_comprovantes").toString());
    EXPECT_EQ(c.toString(), "ConfigComprovantesController(isLoading: false, formChanged: false)");
}

TEST(NumeroAtendimentoWidget, NextNumberChecksRestartAndSwitchedOff) {
    // One input with its expected message; nullopt means the text is accepted.
    struct Caso {
        QString texto;
        std::optional<QString> erro;
    };
    // Blanks count as empty, so two spaces give the required-field message, while "0" gets the
    // message about being greater than zero.
    for (const Caso &c : {Caso{"", QStringLiteral("Campo obrigatório")}, Caso{"  ", QStringLiteral("Campo obrigatório")},
                          Caso{"0", QStringLiteral("Próximo número deve ser maior que zero.")}, Caso{"1", std::nullopt},
                          Caso{"250", std::nullopt}})
        EXPECT_EQ(NumeroAtendimentoWidget::validar(c.texto), c.erro) << c.texto.toStdString();

    // The widget writes into this object, so it is declared before host: locals are destroyed in
    // reverse, and the host takes its child widget with it while config still exists.
    ConfigComprovantesDto config = ConfigComprovantesFactory::newDto();
    config.proximoNumeroAtendimento = 41;
    QWidget host;
    auto *w = new NumeroAtendimentoWidget(config, &host);
    host.resize(420, 160);
    host.show();
    EXPECT_EQ(w->proximoNumero()->text(), "41");
    EXPECT_FALSE(w->proximoNumero()->edit()->isEnabled());
    EXPECT_FALSE(w->reiniciar()->isEnabled());

    w->habilitar()->click();
    EXPECT_TRUE(config.habilitadoNumeroAtendimento);  // written at once
    EXPECT_TRUE(w->reiniciar()->isEnabled());
    // Selecting everything makes the typed text replace 41; otherwise the 0 would be added to the
    // existing digits.
    w->proximoNumero()->edit()->selectAll();
    QTest::keyClicks(w->proximoNumero()->edit(), QStringLiteral("0x"));  // letters are refused
    EXPECT_EQ(w->proximoNumero()->text(), "0");
    EXPECT_FALSE(form::validate(&host));
    EXPECT_EQ(w->proximoNumero()->errorText(), "Próximo número deve ser maior que zero.");
    screenshot(&host, QStringLiteral("numero_atendimento_zero"));

    QTest::mouseClick(w->reiniciar(), Qt::LeftButton);
    EXPECT_EQ(w->proximoNumero()->text(), "1");
    EXPECT_EQ(w->proximoNumero()->edit()->cursorPosition(), 1);
    EXPECT_TRUE(form::validate(&host));
    form::save(&host);
    EXPECT_EQ(config.proximoNumeroAtendimento, 1);

    // Switched off: an empty field is not checked and saves 1.
    config.proximoNumeroAtendimento = 30;
    // With 30 put in the object beforehand, the final check can tell a saved 1 from a number that
    // was simply left alone.
    w->habilitar()->click();
    EXPECT_FALSE(config.habilitadoNumeroAtendimento);
    // Empty text is what validar rejects as required, so passing validation here shows that the
    // switch turns the check off.
    w->proximoNumero()->setText(QString());
    EXPECT_TRUE(form::validate(&host));
    form::save(&host);
    EXPECT_EQ(config.proximoNumeroAtendimento, 1);
    screenshot(&host, QStringLiteral("numero_atendimento_desligado"));
}

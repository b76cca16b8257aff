// The digital-account page against a local HTTPS fake of the account service: the
// activation code's rules, the registration, the save of both records in one
// local transaction, and the "Atenção!" question on every save path.
#include "app/app_controller.h"
#include "app/modules/administrativo/config_conta_digital/components/conta_digital_ativacao_dialog.h"
#include "app/modules/administrativo/config_conta_digital/pages/conta_digital_config_page.h"
#include "app/modules/administrativo/pix_config/components/pix_habilitado_conta_digital_dialog.h"
#include "app/modules/administrativo/pix_config/pages/pix_config_page.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_https.h"
#include "tests/configuracoes/shots.h"
#include "tests/fiscal/fiscal_fixture.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <future>

namespace {

// A check box takes clicks on its box and label only: click near its left end.
void clicar(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Fixture that runs the account page with its services writing to the test database and its
// registration call going to a local HTTPS server. The page's way out, its activation dialog and
// its question are replaced by lambdas that record what happened or give a set answer, so a test
// can drive a whole save without a window waiting for a person. Results are then read back with
// SQL, through scalar and contas, rather than from the page alone.
class ContaDigitalConfigTest : public FiscalFixture {
protected:
    void SetUp() override {
        FiscalFixture::SetUp();
        https = std::make_unique<FakeHttps>();
        // The request body is kept so that a test can look for the code that was sent. The answer
        // is the same token whatever the code, so "tok-conta" found in a store or a row shows that
        // the registration went through.
        https->server->Post("/conta/api/aplicativo/registrar", [this](const httplib::Request &req, httplib::Response &res) {
            corpo = req.body;
            res.set_content(R"({"token":"tok-conta"})", "application/json");
        });
        https->server->start();
        // The address ends in "conta/", the first segment of the route registered above. It is set
        // before a test builds a controller that registers.
        os::InstallationSettings::setForTesting("CONTA_DIGITAL_URL", https->base() + "conta/");
        app = std::make_unique<AppController>();
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Mercado Teste");
        e.cpfCnpj = QStringLiteral("12.345.678/0001-95");
        e.endereco.logradouro = QStringLiteral("Rua A");
        e.endereco.numero = QStringLiteral("10");
        e.endereco.cep = QStringLiteral("80000-000");
        e.endereco.bairro = QStringLiteral("Centro");
        auto cidade = std::make_shared<CidadeDto>();
        cidade->codigoCidade = 4106902;
        cidade->siglaEstado = QStringLiteral("PR");
        e.endereco.cidade = cidade;
        // The same company goes into the fake service and into the app controller, so both sources
        // agree whichever one the registration reads.
        empresa->empresa = e;
        app->dadosEmpresa = std::optional<DadosEmpresaDto>(e);
        contaServico = std::make_shared<ContaDigitalConfigService>(std::make_shared<ContaDigitalConfigRepositoryLocal>(), empresa,
                                                                   nullptr);
        pixServico = std::make_shared<PixConfigService>(std::make_shared<PixConfigRepositoryLocal>());
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the app controller, then the server, and the
        // base fixture last.
        app.reset();
        https.reset();
        FiscalFixture::TearDown();
    }
    // Builds the page on a new account store and the given Pix store, replaces its three hooks and
    // shows it. With the default Pix store a save asks nothing; pass pixNoCatalogo() to get the
    // question.
    std::unique_ptr<ContaDigitalConfigPage> abrir(std::shared_ptr<PixConfigStore> pix = std::make_shared<PixConfigStore>()) {
        auto c = std::make_shared<ContaDigitalConfigController>(contaServico, pixServico, *app);
        auto p = std::make_unique<ContaDigitalConfigPage>(c, ContaDigitalConfigArgs{std::shared_ptr<ContaDigitalConfigStore>(ContaDigitalConfigStoreFactory::novo()), pix});
        // Counting the closes lets a test tell a page that closed from one that stayed open after
        // a cancelled save.
        p->fechar = [this](const std::shared_ptr<ContaDigitalConfigStore> &s) { devolvido = s; ++fechamentos; };
        // As the activation dialog does: the account asked off the screen's thread.
        p->abrirAtivacao = [](QWidget *, ContaDigitalConfigController &c) {
            // get() waits for the worker to finish, so the controller captured by reference
            // outlives the request. Only the request runs on the worker; the token is applied on
            // the calling thread, where the page's widgets live.
            c.aplicarToken(std::async(std::launch::async, [&c] { return c.tokenDaAtivacao(QStringLiteral("ABC123")); }).get());
        };
        // The answer is read from the fixture at each call, so a test can change confirma between
        // two saves of the same page.
        p->confirmarPix = [this](QWidget *) {
            ++perguntas;
            return confirma;
        };
        p->resize(800, 500);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }
    // A filled Pix store whose catalogoHabilitado is already true. That is the state that clashes
    // with an account taking Pix in the catalogue, and so makes the page ask before it saves.
    static std::shared_ptr<PixConfigStore> pixNoCatalogo() {
        auto s = std::make_shared<PixConfigStore>(false, true);
        s->setChavePix(QStringLiteral("529.982.247-25"));
        s->setTitular(QStringLiteral("Mercado Teste"));
        s->setCidade(QStringLiteral("Curitiba"));
        return s;
    }
    // Rows in the account table: 0 means that no save has reached the database.
    int contas() { return scalar("SELECT COUNT(*) FROM config_conta_digital").toInt(); }

    std::unique_ptr<FakeHttps> https;
    std::string corpo;
    std::unique_ptr<AppController> app;
    std::shared_ptr<FakeEmpresaService> empresa = std::make_shared<FakeEmpresaService>();
    std::shared_ptr<ContaDigitalConfigService> contaServico;
    std::shared_ptr<PixConfigService> pixServico;
    std::shared_ptr<ContaDigitalConfigStore> devolvido;
    int fechamentos = 0;
    int perguntas = 0;
    // The answer is no unless a test says otherwise, so an unexpected question leaves nothing
    // stored and the row checks fail.
    bool confirma = false;
};

TEST_F(ContaDigitalConfigTest, ActivationCodeIsUpperCaseSixLettersOrDigits) {
    // Letters go to upper case, other characters are dropped and the rest is cut at six: "ab-c1"
    // loses its hyphen and "abcdefg" its g. An accented letter is dropped, not turned into its
    // plain form, so "ç1 2" leaves "12".
    const std::vector<std::pair<QString, QString>> casos{
        {"abc123", "ABC123"}, {"ab-c1", "ABC1"}, {"abcdefg", "ABCDEF"}, {"ç1 2", "12"}, {"", ""}};
    for (const auto &[entrada, saida] : casos) EXPECT_EQ(ContaDigitalAtivacaoDialog::formatarCodigo(entrada), saida);

    auto c = std::make_shared<ContaDigitalConfigController>(contaServico, pixServico, *app);
    ContaDigitalAtivacaoDialog d(*c);
    QString erro;
    // Keeps the message in a string instead of showing it, so each refusal can be checked by its
    // text.
    d.mostrarErro = [&erro](QWidget *, const QString &m) { erro = m; };
    d.show();
    EXPECT_FALSE(d.concluir());
    EXPECT_EQ(erro, QStringLiteral("Código de ativação não preenchido"));
    // The keys arrive one by one and the field is reformatted while typing: six keys with a hyphen
    // among them leave five characters, one short of a valid code.
    QTest::keyClicks(d.codigo(), "ab-c1d");
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("ABC1D"));
    EXPECT_FALSE(d.concluir());
    EXPECT_EQ(erro, QStringLiteral("Código de ativação deve conter 6 dígitos."));
    // The e fills the sixth place and the 7 finds no room, so the code sent is ABC1DE.
    QTest::keyClicks(d.codigo(), "e7");
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("ABC1DE"));
    EXPECT_TRUE(d.concluir()) << erro.toStdString();
    EXPECT_NE(corpo.find("ABC1DE"), std::string::npos);
    // The token and the switch are now in the controller's store, while the table is still empty:
    // registering and saving are separate steps.
    EXPECT_EQ(c->config->token.value(), QStringLiteral("tok-conta"));
    EXPECT_TRUE(c->config->habilitado.value());
    EXPECT_EQ(contas(), 0);  // nothing stored before the page saves
}

TEST_F(ContaDigitalConfigTest, RegisterThenSaveStoresBothMethodsAndUntickingBothSwitchesOff) {
    auto p = abrir();
    // This one click goes through the abrirAtivacao hook: the code is registered with the local
    // server, the token is applied, and the switch comes on with both methods ticked.
    clicar(p->habilitar());
    EXPECT_TRUE(p->habilitar()->isChecked());
    EXPECT_TRUE(p->cartao()->isChecked());
    EXPECT_TRUE(p->pix()->isChecked());
    EXPECT_TRUE(p->controller().formChanged);
    p->grab().save(shot("conta_digital_config.png"));
    ASSERT_TRUE(p->scaffold()->saveProcedure());
    EXPECT_EQ(fechamentos, 1);
    ASSERT_TRUE(devolvido);
    // The methods are stored as a list of enum numbers in text form, one for each ticked box.
    EXPECT_EQ(scalar("SELECT catalogo_formas_pagamento FROM config_conta_digital").toString(), QStringLiteral("[0,2]"));
    EXPECT_EQ(scalar("SELECT habilitado FROM config_conta_digital").toInt(), 1);
    EXPECT_EQ(perguntas, 0);  // the static key is off in the catalogue: nothing to ask

    // Unticking card then Pix turns the switch off; the token is kept, the list empty.
    auto q = std::make_shared<ContaDigitalConfigController>(contaServico, pixServico, *app);
    // Built on the store that the first page handed back, so it opens with the token and both
    // ticks in place and needs no new activation.
    ContaDigitalConfigPage segunda(q, ContaDigitalConfigArgs{devolvido, std::make_shared<PixConfigStore>()});
    segunda.fechar = [](const auto &) {};
    segunda.show();
    clicar(segunda.cartao());
    clicar(segunda.pix());
    // Nobody clicked the switch itself: removing the last method turned it off.
    EXPECT_FALSE(segunda.habilitar()->isChecked());
    ASSERT_TRUE(segunda.scaffold()->saveProcedure());
    EXPECT_EQ(scalar("SELECT habilitado FROM config_conta_digital").toInt(), 0);
    EXPECT_EQ(scalar("SELECT catalogo_formas_pagamento FROM config_conta_digital").toString(), QStringLiteral("[]"));
    EXPECT_EQ(contaServico->getFirst()->token, QStringLiteral("tok-conta"));
}

TEST_F(ContaDigitalConfigTest, AtencaoIsAskedOnTheSaveButtonAndOnTheLeaveSheet) {
    auto pix = pixNoCatalogo();
    auto p = abrir(pix);
    clicar(p->habilitar());
    confirma = false;
    // saveProcedure returns true even when the question is answered no. The cancelled save shows
    // in the row count and the close count, not in this result.
    EXPECT_TRUE(p->scaffold()->saveProcedure());
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(contas(), 0);  // cancelled: nothing saved, the page stays
    EXPECT_EQ(fechamentos, 0);

    // The leave sheet's "Salvar" asks the same question.
    confirma = true;
    // The checks right after requestBack expect the sheet to be answered already, so the press
    // must come from a timer started beforehand. It looks every 20 ms for a visible save button in
    // the open windows.
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto *b = w->findChild<QWidget *>(QStringLiteral("btn salvar sheet")); b && b->isVisible()) {
                    // Stopped before the click so that a later tick can't press again. The timer
                    // is inside its own timeout signal here, so it is released with deleteLater
                    // and not deleted at once.
                    t->stop();
                    t->deleteLater();
                    if (auto *botao = qobject_cast<QAbstractButton *>(b)) botao->click();
                    else QTest::mouseClick(b, Qt::LeftButton);
                    // The click may close windows that are still in the list being walked, so the
                    // search ends here.
                    return;
                }
    });
    t->start();
    p->scaffold()->requestBack();
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(contas(), 1);
    // Answering yes saves the account and also switches the static key's catalogue flag off in the
    // Pix row.
    EXPECT_EQ(scalar("SELECT catalogo_habilitado FROM config_pix").toInt(), 0);
    EXPECT_TRUE(pix->catalogoHabilitado.value());  // the caller's store is not the edited copy
}

TEST_F(ContaDigitalConfigTest, AFailingPixWriteLeavesNeitherRowChanged) {
    // The trigger makes every insert into config_pix fail with a known text. Finding that text in
    // the error proves that the save failed at this write and not earlier.
    db_->execute("CREATE TRIGGER falha_pix BEFORE INSERT ON config_pix BEGIN SELECT RAISE(ABORT, 'falha no pix'); END");
    auto c = std::make_shared<ContaDigitalConfigController>(contaServico, pixServico, *app);
    // Both stores are temporaries that are gone after this line, so carregar must not keep
    // references to them.
    c->carregar(*ContaDigitalConfigStoreFactory::novo(), *pixNoCatalogo());
    c->registrarAplicativo(QStringLiteral("ABC123"));
    // The same state as after a yes to the question, reached here without a page.
    c->pixConfig->setCatalogoHabilitado(false);
    EXPECT_TRUE(errorOf([&] { c->save(); }).contains(QStringLiteral("falha no pix")));
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_pix").toInt(), 0);
}

TEST_F(ContaDigitalConfigTest, PixPageCatalogueSwitchSendsToTheDigitalAccountAndReturnsItsStore) {
    // The account takes Pix in the catalogue already.
    ContaDigitalConfigDto conta;
    conta.habilitado = true;
    conta.token = QStringLiteral("tok");
    conta.catalogoFormasPagamento = {EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix};
    // Stored before the page opens, because the switch asks its question on the strength of this
    // account: enabled, with Pix among its methods.
    contaServico->saveOrUpdateConfig(conta);
    auto c = std::make_shared<PixConfigController>(pixServico, contaServico);
    PixConfigPage p(c);
    int aberturas = 0;
    bool configurar = false;
    // One hook plays both answers: configurar is captured by reference and is false for the first
    // click, true for the second.
    p.perguntarContaDigital = [&](QWidget *, PixConfigController &) {
        ++aberturas;
        return configurar;
    };
    std::shared_ptr<PixConfigStore> resultado;
    p.fechar = [&resultado](const std::shared_ptr<PixConfigStore> &s) { resultado = s; };
    p.resize(800, 700);
    p.show();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(c->pixHabilitadoContaDigital());

    // "CANCELAR": the switch stays off.
    clicar(p.catalogo());
    QCoreApplication::processEvents();
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(p.catalogo()->isChecked());
    EXPECT_FALSE(c->pixConfigStore->catalogoHabilitado.value());

    // "CONFIGURAR CONTA DIGITAL": the account page turns its Pix off; back here the switch goes on.
    configurar = true;
    // Takes the place of the account page: it clones the store it was given, removes Pix from the
    // clone and hands it back through fim before returning.
    c->abrirContaDigital = [](std::shared_ptr<ContaDigitalConfigStore> contaStore, std::shared_ptr<PixConfigStore>,
                              std::function<void(std::shared_ptr<ContaDigitalConfigStore>)> fim) {
        auto salvo = std::shared_ptr<ContaDigitalConfigStore>(contaStore->clone());
        salvo->removeCatalogoFormaPagamento(EnumCatalogoFormaPagamento::pix);
        fim(salvo);
    };
    clicar(p.catalogo());
    QCoreApplication::processEvents();
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(p.catalogo()->isChecked());
    EXPECT_TRUE(c->pixConfigStore->catalogoHabilitado.value());
    EXPECT_FALSE(c->pixHabilitadoContaDigital());
    p.grab().save(shot("pix_config_conta_digital.png"));

    // Saving hands the page's store back to the opener.
    p.chave()->setText(QStringLiteral("529.982.247-25"));
    p.titular()->setText(QStringLiteral("Mercado Teste"));
    p.cidade()->setText(QStringLiteral("Curitiba"));
    ASSERT_TRUE(p.scaffold()->saveProcedure());
    // Compares pointers: the opener must get the very store the page edited, not an equal copy.
    EXPECT_EQ(resultado, c->pixConfigStore);
    EXPECT_EQ(scalar("SELECT catalogo_habilitado FROM config_pix").toInt(), 1);
}

}  // namespace

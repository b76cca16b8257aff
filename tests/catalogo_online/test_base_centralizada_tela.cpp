// The sync settings screen over the program's registration service, its own
// database file and the fake cloud base, driven through its window: the
// switch, the dialogs it opens, the terminal's name and leaving with Esc.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/sincronizacao/terminal_fixture.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Saving makes the record the current one, so a later getFirst() returns it, while `salvos` keeps
// every save in order for the tests to count.
struct CatalogoFalso : IConfiguracaoCatalogoService {
    std::optional<ConfiguracaoCatalogoDto> config;
    std::vector<ConfiguracaoCatalogoDto> salvos;
    QStringList removidos;
    std::optional<ConfiguracaoCatalogoDto> getFirst() const override { return config; }
    ConfiguracaoCatalogoDto saveOrUpdate(ConfiguracaoCatalogoDto r) override {
        salvos.push_back(r);
        config = r;
        return r;
    }
    void removerSubdominio(const QString &s) override { removidos << s; }
};

struct PollerFalso : IPollingCatalogoOnlineService {
    // Starts as running, so finding it stopped proves that stop() was called.
    std::atomic<bool> rodando{true};
    void start() override { rodando = true; }
    void stop() override { rodando = false; }
    bool isRunning() const override { return rodando; }
};

// Only counts the requests; no backup is made.
struct BackupFalso : IBackupController {
    int vezes = 0;
    void backup(QWidget *) override { ++vezes; }
};

// Esc as the program's window takes it: the page on top is asked first.
class Janela : public QStackedWidget {
public:
    // Null until abrir() sets it; Esc is ignored before that.
    modular::Navigator *nav = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        // On the root page canPop() is false and Esc does nothing. mayPop() comes last because
        // asking the page may open a dialog, and its answer decides whether the page is popped.
        if (e->key() == Qt::Key_Escape && nav && nav->canPop() && PopScopeWidget::mayPop(nav->currentPage())) nav->popPage(nav->currentPage());
    }
};

struct Raiz : modular::Module {
    std::function<QWidget *()> pagina;
    explicit Raiz(std::function<QWidget *()> p) : pagina(std::move(p)) {}
    void routes(modular::RouteTable &r) override {
        // An empty page under the tested one gives the navigator somewhere to return to; the tests
        // see that a page was left by the path going back to "/".
        r.child("/", [](const modular::RouteArgs &) { return new QWidget; });
        r.child("/base_centralizada", [this](const modular::RouteArgs &) { return pagina(); });
    }
};

// Wires the application controller, the registration service and the page's controller over one
// temporary database. Members shared with the page, such as `app`, `catalogo` and `poller`, are
// what the tests prepare before abrir() and inspect afterwards.
struct TelaSincronizacao : ::testing::Test {
    NuvemDosGravadores nuvem;
    QTemporaryDir dir;
    // The two serials differ on purpose for the checks: the page has to show "serial", not
    // "serialDispositivo".
    nlohmann::ordered_json info = {{"operationalSystem", "Linux"}, {"operationalSystemVersion", "Debian 12"},
                                   {"accessFrom", "CAIXA-01"}, {"appVersion", "1.0.0"}, {"cnpj", nullptr},
                                   {"regimeTributario", nullptr}, {"manufacturer", "Zantrel"}, {"model", "CAIXA-01"},
                                   {"serial", "app-serial-1"}, {"serialDispositivo", "hw-serial-1"}};
    std::shared_ptr<Gravacoes> gravacoes = std::make_shared<Gravacoes>();
    std::shared_ptr<AppController> app;
    // Shared by the service and the page's controller, and used by the tests to read back the
    // terminal's row.
    std::shared_ptr<DispositivoClienteService> dispositivos = std::make_shared<DispositivoClienteService>();
    std::shared_ptr<BaseCentralizadaService> servico;
    std::shared_ptr<CatalogoFalso> catalogo = std::make_shared<CatalogoFalso>();
    std::shared_ptr<PollerFalso> poller = std::make_shared<PollerFalso>();
    std::shared_ptr<BackupFalso> backup = std::make_shared<BackupFalso>();
    // Kept here besides the page's own copy so that tests can watch its processing flag.
    std::shared_ptr<BaseCentralizadaController> controller;
    std::unique_ptr<modular::ModularApp> modulos;
    std::unique_ptr<modular::Navigator> nav;
    Janela janela;

    void SetUp() override {
        // Removes the restore point's pauses, which would only slow the tests down.
        SQFlitePontoDeRestauracao::setPausaMs(0, 0);
        // Closed before the base directory changes, so that the next getDb() opens a file in this
        // test's temporary directory instead of going on with the one already open.
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        // Lets a test insert a lone row, such as a sangria of the device "antigo", without the
        // rows it refers to.
        SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The same CNPJ is used to look the company up in the fake cloud.
        BancoReal::inserir("dados_empresa", "empresa-1",
                           {{"nome", "Bar do Zé"}, {"cpf_cnpj", kCnpjEmpresa}, {"email", "ze@bar.com.br"}});

        SincronizacaoService::Dependencias sd;
        // The register services record their calls in `gravacoes`, as in "buscarCargaInicial
        // cidade".
        sd.servicos = listaGravadora(gravacoes);
        // A function rather than the pointer itself: the application controller needs the
        // registration service, which needs this one, so `app` is still null here and is read only
        // when called.
        sd.app = [this] { return app; };
        BaseCentralizadaService::Dependencias d;
        d.appConfig = std::make_shared<AppConfigService>();
        d.dadosEmpresa = std::make_shared<DadosEmpresaService>();
        d.dispositivos = dispositivos;
        d.sincronizacao = std::make_shared<SincronizacaoService>(sd);
        d.app = [this] { return app; };
        // Agrees with "serialDispositivo" in `info`, so both sources describe the same machine.
        d.serialHardware = [] { return QStringLiteral("hw-serial-1"); };
        servico = std::make_shared<BaseCentralizadaService>(d);

        AppController::Servicos s;
        s.appConfig = d.appConfig;
        s.dadosEmpresa = d.dadosEmpresa;
        s.baseCentralizada = servico;
        AppController::Plataforma p;
        p.deviceInfo = [this] { return info; };
        app = std::make_shared<AppController>(s, p);
        app->instalarGanchos();
        // Copies the registration stored in the database into the observable values that the page
        // and the tests read.
        app->atualizarInstanciaBaseCentralizada();
        app->pollingCatalogoOnline = poller;
        // Someone has to be logged in for the tests to see that switching sync on logs the
        // operator out.
        app->setOperador(OperadorDto(std::nullopt, QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("1234"),
                                   EnumFuncaoOperador::caixa));
        // The token is static and outlives the fixture, so it is cleared here and again in
        // TearDown; otherwise one test's token would reach the next.
        BaseCentralizadaApi::setBearerToken(QString());
    }
    // Goes from the outside in: the navigator with its pages, then the modules, then the
    // controller they use. Sync is stopped before the database is closed, so that it does not go
    // on working on a closed one.
    void TearDown() override {
        nav.reset();
        modulos.reset();
        controller.reset();
        servico->stop_sync();
        SQFLiteHelper::closeDb();
        BaseCentralizadaApi::setBearerToken(QString());
    }

    // Opens the page over whatever the test has prepared so far, so database rows, catalogue
    // settings and cloud replies that the page should find are set before this call.
    BaseCentralizadaPage *abrir() {
        BaseCentralizadaController::Dependencias d;
        d.service = servico;
        d.dispositivos = dispositivos;
        d.app = app;
        d.catalogo = catalogo;
        d.backup = backup;
        controller = std::make_shared<BaseCentralizadaController>(d);
        // The page factory holds its own reference to the controller instead of reaching it
        // through the fixture.
        auto c = controller;
        modulos = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>([c] { return new BaseCentralizadaPage(c); }));
        nav = std::make_unique<modular::Navigator>(&janela, modulos->root(), modular::Modular::injector());
        janela.nav = nav.get();
        janela.resize(900, 640);
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
        // The root goes first, so that the sync page is pushed on top of it and can be popped.
        nav->navigate(QStringLiteral("/"));
        nav->push(QStringLiteral("/base_centralizada"));
        const Guardado page = dynamic_cast<BaseCentralizadaPage *>(nav->currentPage());
        EXPECT_TRUE(page);
        // The page loads its data after being created; touching the switch before carregada()
        // would act on a page that is not ready.
        EXPECT_TRUE(aguardar([&] { return page->carregada() && page->switchSincronizacao()->isVisible(); }, 5000));
        return page;
    }
    // True once every step was clicked and no modal dialog is left. The long limit covers a whole
    // initial load between two dialogs; on failure r.passos still lists the steps that were never
    // reached.
    bool esperar(Roteiro &r, int ms = 30000) { return aguardar([&] { return r.feito(); }, ms); }
    // The page after switching on with the cloud refusing one register's load
    // (a row of this terminal waits to be sent): the load stays unfinished.
    BaseCentralizadaPage *interromperCarga() {
        // Gives this register something to send, and a device id that the abort test can recognise
        // when the old data comes back.
        BancoReal::inserir("sangria", "s1", {{"id_dispositivo", "antigo"}});
        // Only this register's load is refused; the 500 leaves the whole load unfinished.
        nuvem.forcar("POST", "/sangria/carga-inicial", 500);
        const Guardado<BaseCentralizadaPage> page = abrir();
        if (!page) return nullptr;
        // Confirms the switching on, then dismisses the error dialog that the refusal brings up.
        Roteiro r({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("BtnOkErrorDialog")});
        window_input::click(page->switchSincronizacao());
        EXPECT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
        EXPECT_TRUE(app->baseCentralizada.sincronizando.value());
        // Null when the load was not left unfinished, so the caller's ASSERT_TRUE(page) ends a
        // test whose starting point was not reached.
        return app->baseCentralizada.sincronizando.value() ? page : nullptr;
    }
    // Returns the picture as well as saving it, so that textDrawn() can check what was really
    // painted.
    QImage foto(QWidget *w, const QString &nome) {
        return screenshot::save(w, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + nome + QStringLiteral(".png"));
    }
    // Joins every sync log in the temporary directory, whatever the start of its file name. The
    // directory is new for each test, so no entry comes from an earlier one.
    QString logSincronizacao() const {
        QString tudo;
        for (const QFileInfo &f : QDir(dir.path() + QStringLiteral("/logs")).entryInfoList({QStringLiteral("*-base_centralizada.txt")})) {
            QFile arq(f.absoluteFilePath());
            if (arq.open(QIODevice::ReadOnly)) tudo += QString::fromUtf8(arq.readAll());
        }
        return tudo;
    }
};

TEST_F(TelaSincronizacao, SwitchingOnSendsThisTerminalsDataAndLogsTheOperatorOut) {
    const Guardado<BaseCentralizadaPage> page = abrir();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->switchSincronizacao()->isChecked());
    EXPECT_FALSE(page->nome()->edit()->isEnabled()) << "the name waits for sync to be on";
    // The application's serial, not the hardware one.
    EXPECT_EQ(page->serial()->text(), QStringLiteral("Serial: app-serial-1"));
    EXPECT_EQ(page->statusCard()->status(), EnumStatusCloud::desabilitado);
    EXPECT_FALSE(page->pendentesCard()->isVisible());
    const QImage desligada = foto(&janela, QStringLiteral("sincronizacao_desligada"));
    EXPECT_TRUE(screenshot::textDrawn(&janela, desligada, QStringLiteral("Sincronize os dados entre dispositivos.")));

    // The second step is the success dialog, which comes up only after the initial load has
    // finished.
    Roteiro r({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    window_input::click(page->switchSincronizacao());
    ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
    EXPECT_TRUE(r.textos.join('\n').contains(QStringLiteral("A sincronização com a nuvem foi habilitada com sucesso.")));
    EXPECT_TRUE(app->baseCentralizada.ativada.value());
    EXPECT_TRUE(nuvem.empresa(kCnpjEmpresa.toStdString())->cargaInicial);
    EXPECT_FALSE(app->operador.value()) << "nobody stays logged in";
    // The switch may follow the stored state a little later, so it is waited for instead of being
    // read at once.
    EXPECT_TRUE(aguardar([&] { return page->switchSincronizacao()->isChecked(); }));
    EXPECT_TRUE(page->nome()->edit()->isEnabled());
    EXPECT_TRUE(logSincronizacao().contains(QStringLiteral("Habilitada")));
    EXPECT_FALSE(controller->processandoAtivacaoOuDesativacao.value());
    const QImage ligada = foto(&janela, QStringLiteral("sincronizacao_ligada"));
    EXPECT_TRUE(screenshot::textDrawn(&janela, ligada, QStringLiteral("Sincronizado")));

    // The name typed with blanks around it is stored trimmed when the page is left.
    const QString idDispositivo = app->baseCentralizada.idDispositivo.value();
    window_input::click(page->nome()->edit());
    // Selects the current name so that the typed text replaces it instead of being added to it.
    QTest::keyClick(page->nome()->edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page->nome()->edit(), QStringLiteral("  Caixa do balcao  "));
    QTest::keyClick(&janela, Qt::Key_Escape);
    // Leaving the page is what stores the name, so the row is read only after the page has gone.
    ASSERT_TRUE(aguardar([&] { return nav->currentPath() == QStringLiteral("/"); }));
    const auto linha = dispositivos->getByIdDispositivo(idDispositivo);
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->nome, QStringLiteral("Caixa do balcao"));
}

TEST_F(TelaSincronizacao, SwitchingOnWithTheCompanysDataInTheCloudDownloadsItAfterBothQuestions) {
    // Registered before the page opens: with the company already in the cloud, switching on means
    // downloading over the local data, so it asks twice.
    nuvem.cadastrarEmpresa(kCnpjEmpresa.toStdString(), true);
    const Guardado<BaseCentralizadaPage> page = abrir();
    ASSERT_TRUE(page);
    // Declining the second question changes nothing.
    {
        // Takes the backup, accepts the first question and cancels the second. The block ends this
        // Roteiro and its timer before the next one starts; two alive at once would both answer
        // the same dialogs.
        Roteiro r({QStringLiteral("FAZER BACKUP"), QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn cancelar")});
        window_input::click(page->switchSincronizacao());
        ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
        EXPECT_EQ(backup->vezes, 1) << "the backup is offered before the download";
        EXPECT_TRUE(r.textos.join('\n').contains(QStringLiteral(
            "Ao continuar, você perderá os dados salvos neste dispositivo e substituirá pelos dados salvos em nuvem.")));
        // Neither the application's state nor the switch may keep a trace of the cancelled
        // attempt.
        EXPECT_FALSE(app->baseCentralizada.ativada.value());
        EXPECT_FALSE(page->switchSincronizacao()->isChecked());
    }
    // The same path without the backup and with both questions accepted.
    Roteiro r({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    window_input::click(page->switchSincronizacao());
    ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
    // Both conditions are needed: sync being on does not by itself say that the controller has
    // finished processing.
    EXPECT_TRUE(aguardar([&] { return app->baseCentralizada.ativada.value() && !controller->processandoAtivacaoOuDesativacao.value(); }));
    EXPECT_FALSE(r.textos.join('\n').contains(QStringLiteral("habilitada com sucesso"))) << "no success dialog after a download";
    // The recorded call shows that the registers were fetched from the cloud and not just marked
    // as loaded.
    EXPECT_TRUE(gravacoes->todas().contains(QStringLiteral("buscarCargaInicial cidade")));
    EXPECT_FALSE(app->operador.value());
}

TEST_F(TelaSincronizacao, AnInterruptedLoadKeepsThePageUntilItIsRetried) {
    const Guardado<BaseCentralizadaPage> page = interromperCarga();
    ASSERT_TRUE(page);
    // The processing flag is down although `sincronizando` is still true: the attempt is over, the
    // load is not.
    EXPECT_FALSE(controller->processandoAtivacaoOuDesativacao.value());
    // With data waiting and an error to show, the pending card appears.
    app->sincInfo.setQtdDados(4);
    app->baseCentralizada.setMensagemErro(QStringLiteral("Falha ao enviar os dados."));
    EXPECT_TRUE(aguardar([&] { return page->pendentesCard()->isVisible(); }));
    const QImage erro = foto(&janela, QStringLiteral("sincronizacao_erro_pendentes"));
    // The expected text comes from the card itself for a count of 4, so the check is that it was
    // painted with that number.
    EXPECT_TRUE(screenshot::textDrawn(&janela, erro, DadosPendentesEnvioCloudCard::texto(4)));

    // Esc opens "Carga inicial interrompida"; dismissed without a choice, the page stays.
    {
        Roteiro r({});  // only reads the dialog's texts
        // The Esc sent to the window does not return while the dialog is open, so the timer that
        // dismisses it is started beforehand.
        QTimer fechar;
        fechar.setInterval(20);
        QObject::connect(&fechar, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (m && m->objectName() == QStringLiteral("CancelarSincronizacaoDialog") && m->isVisible()) {
                // Stopped before the key is sent, so the dialog gets a single Esc. An inactive
                // timer also tells the wait below that the dialog really appeared.
                fechar.stop();
                QTest::keyClick(m, Qt::Key_Escape);
            }
        });
        fechar.start();
        QTest::keyClick(&janela, Qt::Key_Escape);
        ASSERT_TRUE(aguardar([&] { return !fechar.isActive() && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(r.textos.join('\n').contains(QStringLiteral("Houve um erro durante a sincronização.")));
        // Dismissing the dialog is neither a retry nor an abort, so the same page must still be on
        // top.
        EXPECT_EQ(nav->currentPage(), page);
    }
    Roteiro r({QStringLiteral("tentarNovamente")});
    QTest::keyClick(&janela, Qt::Key_Escape);
    // The retry runs a whole load before the page is let go, hence the longer limit.
    ASSERT_TRUE(aguardar([&] { return nav->currentPath() == QStringLiteral("/"); }, 30000)) << "a retry that completes lets the page go";
    EXPECT_FALSE(app->baseCentralizada.sincronizando.value());
    EXPECT_TRUE(app->baseCentralizada.ativada.value());
}

TEST_F(TelaSincronizacao, AbortingAnInterruptedLoadPutsTheTerminalBackAndLetsThePageGo) {
    const Guardado<BaseCentralizadaPage> page = interromperCarga();
    ASSERT_TRUE(page);
    // Leaving asks; ABORTAR gives the terminal back its data from before the load.
    Roteiro r({QStringLiteral("abortar")});
    QTest::keyClick(&janela, Qt::Key_Escape);
    ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Houve um erro durante a sincronização.")));
    // Aborting goes on after its dialog has closed, so the end of the sync state is waited for
    // before anything else is checked.
    EXPECT_TRUE(aguardar([&] { return !app->baseCentralizada.sincronizando.value(); }));
    EXPECT_FALSE(app->baseCentralizada.ativada.value());
    // Checked in the database as well as in memory: a registration still stored as active would
    // come back at the next reload.
    EXPECT_FALSE(BaseCentralizadaRepositoryLocal().getFirst()->ativada);
    const auto sangria = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_dispositivo FROM sangria"));
    // Exactly one row, with its former device id: the old data was put back, neither duplicated
    // nor left with the id given by the load.
    ASSERT_EQ(sangria.size(), 1);
    EXPECT_EQ(sangria[0].value(QStringLiteral("id_dispositivo")).toString(), QStringLiteral("antigo"));
    EXPECT_FALSE(page->switchSincronizacao()->isChecked());
    // The second Esc meets no question, since `sincronizando` is now false.
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_TRUE(aguardar([&] { return nav->currentPath() == QStringLiteral("/"); })) << "nothing left to finish: the page goes";
}

TEST_F(TelaSincronizacao, SwitchingOffTurnsTheCatalogueOffStopsItsPollerAndFreesTheSubdomain) {
    // Writes the switched-on state straight into the database, which spares the test a whole
    // initial load; the next call brings it into the application's observable values.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1"));
    app->atualizarInstanciaBaseCentralizada();
    // Two items waiting to be sent add the second sentence to the warning checked below.
    app->sincInfo.setQtdDados(2);
    ConfiguracaoCatalogoDto c;
    c.catalogoHabilitado = true;
    c.menuDigitalHabilitado = true;
    c.subdominio = QStringLiteral("lojadaana");
    // Set before the page opens: an enabled catalogue with a subdomain is what switching off has
    // to undo.
    catalogo->config = c;
    const Guardado<BaseCentralizadaPage> page = abrir();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->switchSincronizacao()->isChecked());

    Roteiro r({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    window_input::click(page->switchSincronizacao());
    ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
    // Compares one whole label, not a fragment, so both the warning about switching on again and
    // the line about pending data must be in the same text.
    EXPECT_TRUE(r.textos.contains(QStringLiteral(
        "Se a sincronização for reativada no futuro, os dados registrados com a sincronização desativada serão PERDIDOS."
        "\nExistem dados pendentes de envio para a nuvem. Ao prosseguir, estes dados também serão perdidos.")));
    // The dialogs close before the work is done; the checks below rely on the state having
    // changed.
    EXPECT_TRUE(aguardar([&] { return !app->baseCentralizada.ativada.value(); }));
    EXPECT_FALSE(poller->isRunning());
    // One save turns off both the catalogue and the digital menu. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(catalogo->salvos.size(), 1u);
    EXPECT_FALSE(catalogo->salvos[0].catalogoHabilitado || catalogo->salvos[0].menuDigitalHabilitado);
    EXPECT_EQ(catalogo->removidos, QStringList{"lojadaana"});
    // The two waiting items are discarded, as the warning said, so the counter returns to zero.
    EXPECT_EQ(app->sincInfo.qtdDados.value(), 0);
    EXPECT_FALSE(BaseCentralizadaRepositoryLocal().getFirst()->ativada);
    EXPECT_TRUE(logSincronizacao().contains(QStringLiteral("Desabilitada")));
    EXPECT_FALSE(page->switchSincronizacao()->isChecked());
}

}  // namespace

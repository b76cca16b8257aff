// The dashboard controller's load over counting fakes.
#include "app/modules/administrativo/config_conta_digital/repositories/token_protegido.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"
#include "platform/os/installation_settings.h"
#include "tests/dashboard/dashboard_fixture.h"

#include <QFile>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// The controllers are built over a service whose counts are zero, but nothing is loaded yet: a
// test first arranges the fakes and then calls carregar().
class CargaDashboard : public ::testing::Test, public DashboardFixture {
protected:
    void SetUp() override { criarControllers(std::make_shared<ServicoVazio>()); }
    // Looked up at each use, because criarPagina puts a new controller in this place.
    DashboardController &c() { return *controllers.controller; }
    QString carregar() {
        return esperar([this](DashboardConcluido f) { c().load(std::move(f)); });
    }
};

}  // namespace

TEST_F(CargaDashboard, OperatorsWithNobodyLoggedInGoToLoginWhileTheLoadGoesOn) {
    // An operator is registered but not logged in, which is what leads to the login route.
    fx.operadores->all = {operadorCom(EnumFuncaoOperador::caixa)};
    fx.base->record->ativada = true;
    autoUpdate.need = true;
    contaDigital->record = ContaDigitalConfigDto{};
    // The balance card needs an enabled account with a token, so both are filled in.
    contaDigital->record->habilitado = true;
    contaDigital->record->token = QStringLiteral("t");

    // An empty text means success: being sent to the login does not count as a failure of the
    // load.
    EXPECT_EQ(carregar(), QString());
    EXPECT_EQ(navegacoes, QStringList{QStringLiteral("/operador/login")});
    EXPECT_EQ(fx.base->starts, 1);
    EXPECT_EQ(ifood->inicios, 1);
    EXPECT_EQ(catalogo->inicios, 1);
    // The load does not have to wait for this send, so the count is polled and not compared once.
    EXPECT_TRUE(ui_teste::waitFor([&] { return transacoes->envios == 1; }));
    EXPECT_TRUE(c().updateAvailable.value());
    EXPECT_TRUE(c().exibirContaDigitalSaldoCard.value());
    EXPECT_EQ(fx.enviosLog, 1);
    EXPECT_FALSE(c().loading.value());
    ASSERT_TRUE(ApiIFoodCredenciais::instance());
    // The company of the fixture is not set up as the test company here, so production is what the
    // load must choose.
    EXPECT_TRUE(ApiIFoodCredenciais::instance()->producao());
}

TEST_F(CargaDashboard, AFailingSettingsReadEndsTheLoadAndStartsNoBackgroundService) {
    fx.base->record->ativada = true;
    nfe->falhar = true;
    autoUpdate.need = true;
    EXPECT_EQ(carregar(), QStringLiteral("Falha ao ler as configurações da NF-e."));
    EXPECT_FALSE(c().loading.value());
    // Lets the event loop run for a while, so that a service started late by mistake shows in the
    // zero counts below.
    QTest::qWait(50);
    EXPECT_EQ(fx.base->starts, 0);
    EXPECT_EQ(transacoes->envios, 0);
    EXPECT_EQ(ifood->inicios, 0);
    EXPECT_EQ(catalogo->inicios, 0);
    EXPECT_FALSE(c().updateAvailable.value());
    EXPECT_EQ(fx.enviosLog, 0);
    // The value is an optional, and what is tested is that it is empty: after a load that reached
    // this step it would hold false, and this check would fail.
    EXPECT_FALSE(c().hideValoresDashboard.value());  // later steps never ran
}

// A digital-account row whose token cannot be opened (its key file lost with
// the move to another computer) neither stops the load nor shows the card:
// sync, pollers, update check and log sending still start.
TEST_F(CargaDashboard, AnUnreadableDigitalAccountTokenDoesNotStopTheLoad) {
    // The real service over the fixture's own database, since the fake account has no token to
    // protect and so could not show this case.
    auto conta = std::make_shared<ContaDigitalConfigService>(std::make_shared<ContaDigitalConfigRepositoryLocal>(), fx.empresa,
                                                             nullptr);
    ContaDigitalConfigDto r;
    r.habilitado = true;
    r.token = QStringLiteral("tok-1");
    r.catalogoFormasPagamento = {EnumCatalogoFormaPagamento::pix};
    conta->saveOrUpdateConfig(r);
    // Removed after the save, so the row itself is whole and the token is the one thing that
    // cannot be read.
    ASSERT_TRUE(QFile::remove(TokenProtegido::caminhoChave()));
    fx.base->record->ativada = true;
    autoUpdate.need = true;
    // The controller from SetUp already holds the fake account, so a separate one is built with
    // this one entry exchanged.
    auto s = servicosController();
    s.contaDigital = conta;
    DashboardController controller(s);

    EXPECT_EQ(esperar([&](DashboardConcluido f) { controller.load(std::move(f)); }), QString());
    EXPECT_FALSE(controller.exibirContaDigitalSaldoCard.value());
    EXPECT_EQ(fx.base->starts, 1);
    EXPECT_EQ(ifood->inicios, 1);
    EXPECT_EQ(catalogo->inicios, 1);
    EXPECT_TRUE(controller.updateAvailable.value());
    EXPECT_EQ(fx.enviosLog, 1);
}

// Each load starts the iFood poller, then the catalogue poller, unless it is
// already running: two quick loads (the second before the first ended) start
// each once, and both loads end. A poller stopped meanwhile starts again.
TEST_F(CargaDashboard, TwoQuickLoadsStartEachPollerOnce) {
    QStringList pedidos;
    ifood->pedidos = &pedidos;
    catalogo->pedidos = &pedidos;
    int fins = 0;
    QStringList erros;
    auto fim = [&](std::exception_ptr e) {
        ++fins;
        if (e) erros << dashboardMensagemErro(e);
    };
    c().load(fim);
    // Makes sure that the two loads overlap; if the first had ended already, the second would find
    // running pollers and prove less.
    EXPECT_TRUE(c().loading.value()) << "the first load is still running";
    c().load(fim);
    ASSERT_TRUE(ui_teste::waitFor([&] { return fins == 2; }));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(pedidos, QStringList({QStringLiteral("ifood"), QStringLiteral("catalogo")}));
    EXPECT_FALSE(c().loading.value());

    // The iFood poller keeps running, so the next load adds one "catalogo" to the list and no
    // second "ifood".
    catalogo->stop();
    ASSERT_EQ(carregar(), QString());
    EXPECT_EQ(pedidos, QStringList({QStringLiteral("ifood"), QStringLiteral("catalogo"), QStringLiteral("catalogo")}));
}

TEST_F(CargaDashboard, HideValuesSurvivesReloadsAndIsStored) {
    ASSERT_EQ(carregar(), QString());
    // The optional now holds a value, read from the stored configuration.
    EXPECT_EQ(c().hideValoresDashboard.value(), std::optional<bool>(false));
    EXPECT_TRUE(c().hideSincronizacaoDesabilitada.value() == false);
    EXPECT_TRUE(c().showCloudDesabilitado.value());  // sync off, card not closed

    // Takes no argument: from false it turns to true, in memory and in the stored row.
    c().setHideValoresDashboard();
    EXPECT_TRUE(configApp().hideValoresDashboard);
    // Changes the row without the controller knowing, so memory says true and the database false
    // before the reload.
    salvarConfigApp([](AppConfigDto &a) { a.hideValoresDashboard = false; });
    ASSERT_EQ(carregar(), QString());
    EXPECT_EQ(c().hideValoresDashboard.value(), std::optional<bool>(true));  // the one in memory wins

    c().setHideSincronizacaoDesabilitada();
    EXPECT_FALSE(c().showCloudDesabilitado.value());
    EXPECT_TRUE(configApp().hideSincronizacaoDesabilitada);
    // Whether the alerts are expanded must outlast the reload as well, like the two settings
    // around it.
    c().setAlertExpanded(false);
    ASSERT_EQ(carregar(), QString());
    EXPECT_FALSE(c().alertExpanded.value());
    EXPECT_TRUE(c().hideSincronizacaoDesabilitada.value());
}

TEST_F(CargaDashboard, WithoutAppConfigurationTheCardStaysHiddenAndNothingIsStored) {
    // The fixture has stored a row with default values, so it is taken away to get an installation
    // without configuration.
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM app_config"));
    ASSERT_EQ(carregar(), QString());
    // Without a row the card counts as closed by the user, whereas a default row gives false, as
    // the test above shows.
    EXPECT_TRUE(c().hideSincronizacaoDesabilitada.value());
    EXPECT_EQ(c().hideValoresDashboard.value(), std::optional<bool>(false));
    c().setHideValoresDashboard();
    // The switch still works in memory, but it must not create the missing row, as the last check
    // confirms.
    EXPECT_EQ(c().hideValoresDashboard.value(), std::optional<bool>(true));
    EXPECT_FALSE(appConfig->getFirst());
}

TEST_F(CargaDashboard, TheMakersTestCompanyUsesTheHomologationCredentials) {
    // The digits, 12345678000195, are those of the fixture's company, so the load takes it for the
    // test company.
    os::InstallationSettings::setForTesting("IFOOD_CNPJ_EMPRESA_TESTE", QStringLiteral("12.345.678/0001-95"));
    ASSERT_EQ(carregar(), QString());
    ASSERT_TRUE(ApiIFoodCredenciais::instance());
    EXPECT_FALSE(ApiIFoodCredenciais::instance()->producao());
    // The override belongs to the process, so it is lifted before other tests load a controller.
    os::InstallationSettings::setForTesting("IFOOD_CNPJ_EMPRESA_TESTE", std::nullopt);
}

// The real plug-in against a version service that does not answer.
TEST_F(CargaDashboard, UpdateFlagsAreFalseWhileTheVersionServiceIsDown) {
    // Listening and closing again yields the number of a port that was free a moment ago. With
    // nobody listening, the connection is refused instead of being left waiting.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    os::InstallationSettings::setForTesting("QUELTO_API_URL", QStringLiteral("http://127.0.0.1:%1/public/api/").arg(porta));
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, QLatin1Char('b')));
    AutoUpdatePluginLinux plugin;
    auto s = servicosController();
    s.autoUpdate = &plugin;
    DashboardController controller(s);
    c().hasToUpdate = true;
    // Both flags start as true, so finding false afterwards shows that the load has written them
    // and that they are not merely untouched.
    controller.updateAvailable = true;
    controller.hasToUpdate = true;
    // The load itself succeeds: an unreachable version service is no reason to report a failure.
    EXPECT_EQ(esperar([&](DashboardConcluido f) { controller.load(std::move(f)); }), QString());
    EXPECT_FALSE(controller.updateAvailable.value());
    EXPECT_FALSE(controller.hasToUpdate.value());
    os::InstallationSettings::setForTesting("QUELTO_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", std::nullopt);
}

TEST_F(CargaDashboard, TheReloadFailsWithTheFirstFailureAndTheOtherLoadsKeepTheirResults) {
    auto servico = std::make_shared<ServicoFixo>();
    servico->estoque = 4;
    // Builds the controllers again over this service, replacing the ones from SetUp that had their
    // own.
    criarPagina(servico);
    nfe->falhar = true;
    EXPECT_EQ(esperar([this](DashboardConcluido f) { manager->load(std::move(f)); }),
              QStringLiteral("Falha ao ler as configurações da NF-e."));
    // The other controllers finish although one load failed. The 4 comes from `servico`, and the 0
    // sales are a result too: a card that had not loaded would hold an empty optional, which
    // differs from one holding 0.
    EXPECT_EQ(controllers.alertas->qtdEstoqueMinimo.value(), std::optional<int>(4));
    EXPECT_EQ(controllers.totalVendasHojeCard->quantidade.value(), std::optional<int>(0));

    // A widget outside any dashboard: of() throws for it, while maybeOf() below finds the manager
    // starting from its page.
    QWidget solto;
    try {
        DashboardManager::of(&solto);
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Dashboard não encontrado.");
    }
    EXPECT_EQ(DashboardManager::maybeOf(manager->page()), manager);
    EXPECT_TRUE(manager->verificarAcessoOperador({EnumFuncaoOperador::admin}));  // nobody logged in
    app->setOperador(operadorCom(EnumFuncaoOperador::atendente));
    // The list names the functions that are let in. An atendente is refused by admin and caixa and
    // accepted once its own function is listed.
    EXPECT_FALSE(manager->verificarAcessoOperador({EnumFuncaoOperador::admin, EnumFuncaoOperador::caixa}));
    EXPECT_TRUE(manager->verificarAcessoOperador({EnumFuncaoOperador::atendente}));
}

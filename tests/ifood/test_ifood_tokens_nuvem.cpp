// The iFood token pair on two terminals of one company: each its own database
// file, both on the fake cloud base, one fake iFood that renews pairs the way
// iFood does (a new pair makes the old one useless).
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_sinc_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_auth.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "tests/sincronizacao/terminal_fixture.h"
#include "tests/support/ifood_falso.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kA = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kB = QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b");
const QString kEventos = QStringLiteral("/order/v1.0/events:polling?types=PLC,CARF,CAN,CCR,CCA,CCD");

struct TokensEmDoisTerminais : ::testing::Test {
    IFoodFalso ifood;
    // Each fake sets its own test CA: both are trusted together.
    const QString caIFood = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    NuvemFalsa nuvem;
    const QString caNuvem = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    QTemporaryDir pasta;
    Terminal a{kA};
    Terminal b{kB};

    void SetUp() override {
        confiarEmTodos({caIFood, caNuvem}, pasta.filePath(QStringLiteral("ca.pem")));
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", QString::fromStdString(ifood.clientId));
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET", QString::fromStdString(ifood.clientSecret));
        ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(true));
        nuvem.entidade("ConfiguracoesIFood", "config_ifood");
        for (Terminal *t : {&a, &b}) {
            // The engine walks the iFood settings' own sync service.
            t->lista = std::make_shared<SincServicesList>();
            t->lista->registrar(20, std::make_shared<ConfiguracaoIFoodSincService>());
            SincronizacaoService::Dependencias d;
            d.servicos = t->lista;
            auto app = t->app;
            d.app = [app] { return app; };
            t->motor = std::make_shared<SincronizacaoService>(d);
        }
    }
    void TearDown() override {
        ApiIFoodCredenciais::setInstance(std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET", std::nullopt);
        SQFLiteHelper::closeDb();
    }

    // The settings service of the terminal in use, cloud first as the program binds it.
    static std::shared_ptr<ConfiguracaoIFoodService> configuracao() {
        return std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>(),
                                                          std::make_shared<ConfiguracaoIFoodSincService>());
    }
    static ConfiguracaoIFoodDto linha() { return *ConfiguracaoIFoodRepositoryLocal().getFirst(); }

    // A is linked and polls; B receives the link through the cloud. Answers the row's id.
    std::string vincularEmA() {
        ifood.aceitarTokens("acesso-0", "renovacao-0");
        a.ligar();
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.merchantId = QStringLiteral("loja-1");
        c.accessToken = QStringLiteral("acesso-0");
        c.refreshToken = QStringLiteral("renovacao-0");
        c.idDispositivoPolling = kA;
        const std::string id = configuracao()->saveOrUpdate(c).fields.id->toStdString();
        b.ligar();
        b.passar();
        EXPECT_EQ(linha().refreshToken, QStringLiteral("renovacao-0"));
        return id;
    }
    // The events poll of the terminal in use.
    static Json pollar() {
        ApiIFoodOptions o;
        o.adicionalHeaders = {{QStringLiteral("x-polling-merchants"), QStringLiteral("loja-1")}};
        return ApiIFood(configuracao()).execute(ApiIFoodMethod::GET, kEventos, o);
    }
};

}  // namespace

TEST_F(TokensEmDoisTerminais, APulledSettingsRowNeverWindsBackThisTerminalsRenewedPair) {
    const std::string id = vincularEmA();

    // A's access token expires: A renews the pair, in its own row only.
    a.ligar();
    ifood.recusarBearer(1);
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "pedido-1", "loja-1");
    ASSERT_TRUE(pollar().is_array());
    ASSERT_EQ(ifood.renovacoesFeitas(), 1);
    const QString renovado = QString::fromStdString(ifood.refreshToken());
    EXPECT_EQ(linha().refreshToken, renovado);

    // B saves its iFood screen (the sound switch): the cloud copy still holds the old pair.
    b.ligar();
    ConfiguracaoIFoodDto naB = linha();
    naB.avisoSonoro = true;
    configuracao()->saveOrUpdate(naB);
    ASSERT_EQ(nuvem.registro("ConfiguracoesIFood", id)->value("refreshToken", std::string()), "renovacao-0");

    // A pulls B's change: the switch arrives, A's pair stays.
    a.ligar();
    a.passar();
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    const ConfiguracaoIFoodDto naA = linha();
    EXPECT_TRUE(naA.avisoSonoro);
    EXPECT_EQ(naA.refreshToken, renovado);
    EXPECT_EQ(naA.accessToken, QString::fromStdString(ifood.accessToken()));

    // A's next call still goes through, without another renewal.
    const Json eventos = pollar();
    ASSERT_TRUE(eventos.is_array());
    EXPECT_EQ(eventos[0]["id"], "ev-1");
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);

    // A terminal with no link of its own takes the cloud's pair as it is.
    Terminal novo(QStringLiteral("cccccccc-0000-0000-0000-00000000000c"));
    novo.lista = a.lista;
    SincronizacaoService::Dependencias d;
    d.servicos = novo.lista;
    auto app = novo.app;
    d.app = [app] { return app; };
    novo.motor = std::make_shared<SincronizacaoService>(d);
    novo.ligar();
    novo.passar();
    EXPECT_EQ(linha().refreshToken, QStringLiteral("renovacao-0"));
    EXPECT_TRUE(linha().avisoSonoro);
}

// iFood is linked again on B: iFood then takes B's new pair only. A keeps its
// own pair when it pulls B's save, and takes B's from the cloud once iFood
// refuses A's, using it as it is, so that B's goes on working too.
TEST_F(TokensEmDoisTerminais, ALinkMadeAgainOnAnotherTerminalReachesThisOneWhenIFoodRefusesItsPair) {
    vincularEmA();
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "pedido-1", "loja-1");
    // A has renewed its pair since: the cloud copy holds the older one.
    a.ligar();
    ifood.recusarBearer(1);
    ASSERT_TRUE(pollar().is_array());
    ASSERT_EQ(ifood.renovacoesFeitas(), 1);

    b.ligar();
    const ApiIFoodToken novo = ApiIFoodToken::get(ApiIFoodUserCode::get(), QString::fromStdString(ifood.codigoAutorizacao));
    ASSERT_EQ(novo.refreshToken, QString::fromStdString(ifood.refreshToken()));

    // Until B saves it, nothing newer is in the cloud: A's call is refused as before.
    a.ligar();
    try {
        pollar();
        ADD_FAILURE() << "A's dead pair went through";
    } catch (const AtualizacaoTokenException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível autenticar novamente o aplicativo."));
    }

    // B saves its iFood screen with the new pair (cloud first); A pulls that save.
    b.ligar();
    ConfiguracaoIFoodDto naB = linha();
    naB.accessToken = novo.accessToken;
    naB.refreshToken = novo.refreshToken;
    configuracao()->saveOrUpdate(naB);
    a.ligar();
    a.passar();
    EXPECT_EQ(a.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);

    const Json eventos = pollar();
    ASSERT_TRUE(eventos.is_array());
    EXPECT_EQ(eventos[0]["id"], "ev-1");
    EXPECT_EQ(linha().accessToken, novo.accessToken);
    EXPECT_EQ(linha().refreshToken, novo.refreshToken);
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);
    b.ligar();
    EXPECT_TRUE(pollar().is_array());

    // Another call of A that read the refused pair before the row took B's
    // goes on with the row's pair, never the cloud's over it.
    a.ligar();
    const auto outro = configuracao()->parNoLugarDoRecusado(QStringLiteral("renovacao-1"));
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->second, novo.refreshToken);
}

// The cloud's pair may have an expired access token by the time A takes it:
// A renews it, once, and the call goes through.
TEST_F(TokensEmDoisTerminais, APairTakenFromTheCloudIsRenewedWhenItsAccessTokenHasExpired) {
    vincularEmA();
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "pedido-1", "loja-1");
    b.ligar();
    const ApiIFoodToken novo = ApiIFoodToken::get(ApiIFoodUserCode::get(), QString::fromStdString(ifood.codigoAutorizacao));
    ConfiguracaoIFoodDto naB = linha();
    naB.accessToken = novo.accessToken;
    naB.refreshToken = novo.refreshToken;
    configuracao()->saveOrUpdate(naB);

    a.ligar();
    // A's own call and the first one with B's access token are refused.
    ifood.recusarBearer(2);
    ASSERT_TRUE(pollar().is_array());
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);
    EXPECT_EQ(linha().refreshToken, QString::fromStdString(ifood.refreshToken()));
}

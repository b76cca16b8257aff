// The iFood merchant API client and the user-code authorisation, against the
// fake iFood API over HTTPS, with the settings row in a real database file.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_auth.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/ifood_falso.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Runs f and returns a copy of the exception, so a case can check several of its properties
// afterwards. A type derived from E is caught too and cut down to E. Any other exception passes
// through and fails the case in gtest.
template <class E, class F>
E capturar(F &&f) {
    try {
        f();
    } catch (const E &e) {
        return e;
    }
    // Reached when f ended without throwing. There is no E to return then, so the failure is
    // recorded and the case is left by an exception.
    ADD_FAILURE() << "no exception of the expected type";
    throw std::runtime_error("sem exceção");
}

// Base fixture: a temporary directory, a database in it, the settings service and the fake API. It
// starts without a settings row; a case that needs one calls vincular.
class ApiIFoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = SQFLiteHelper::getDb();
        servico = std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
        // The client reads its id and secret from the installation settings, so they are given the
        // values the fake expects.
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", QString::fromStdString(ifood.clientId));
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET", QString::fromStdString(ifood.clientSecret));
        // True picks the ordinary pair of id and secret, false the test company's pair.
        ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(true));
    }
    void TearDown() override {
        ApiIFoodCredenciais::setInstance(std::nullopt);
        // These settings are static and would reach the next case. The two HOMOLOGACAO names are
        // cleared as well, since the user-code case sets one of them.
        for (const char *k : {"IFOOD_CLIENT_ID", "IFOOD_CLIENT_SECRET", "IFOOD_CLIENT_ID_HOMOLOGACAO",
                              "IFOOD_CLIENT_SECRET_HOMOLOGACAO"})
            os::InstallationSettings::setForTesting(k, std::nullopt);
        // The fixture gives up its own handle before the shared database is closed.
        db.reset();
        SQFLiteHelper::closeDb();
    }

    // The settings row with the pair the fake accepts (or a stale access token).
    ConfiguracaoIFoodDto vincular(const std::string &acessoGuardado = "acesso-0") {
        // The fake accepts the same pair whatever is stored. With "acesso-velho" in the row the
        // first call is refused, while the stored refresh token still works.
        ifood.aceitarTokens("acesso-0", "renovacao-0");
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.merchantId = QStringLiteral("loja-1");
        c.accessToken = QString::fromStdString(acessoGuardado);
        c.refreshToken = QStringLiteral("renovacao-0");
        // The returned record carries the id of the row, which a case can compare later.
        return servico->saveOrUpdate(c);
    }
    QVariantMap linha() { return db->query(QStringLiteral("SELECT * FROM config_ifood")).value(0); }

    // Declared first, so it is destroyed last and the directory outlives the database handle and
    // the service.
    ScopedBaseDir base;
    IFoodFalso ifood;
    std::shared_ptr<Database> db;
    std::shared_ptr<ConfiguracaoIFoodService> servico;
};

// The query is already part of this path. Which shop's events come back is decided by the header
// from doLoja.
const QString kEventos = QStringLiteral("/order/v1.0/events:polling?types=PLC,CARF,CAN,CCR,CCA,CCD");

// Options that limit a poll to one merchant; the renewal flag keeps its default.
ApiIFoodOptions doLoja(const char *merchant) {
    ApiIFoodOptions o;
    o.adicionalHeaders = {{QStringLiteral("x-polling-merchants"), QString::fromLatin1(merchant)}};
    return o;
}

TEST_F(ApiIFoodTest, RefusedTokenIsRenewedOnceStoredAndSeenByEveryClient) {
    const auto antes = vincular("acesso-velho");
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "pedido-1", "loja-1");
    // Belongs to another shop. The single event expected below shows that the merchant header
    // reached the fake.
    ifood.adicionarEvento("ev-2", "PLACED", "PLC", "pedido-2", "outra-loja");

    ApiIFood api(servico);
    const Json eventos = api.execute(ApiIFoodMethod::GET, kEventos, doLoja("loja-1"));
    ASSERT_TRUE(eventos.is_array());
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0]["id"], "ev-1");

    // Refused, renewed, repeated with the new bearer and the same extra header.
    const auto pedidos = ifood.servidor().requests();
    // An assertion, because the lines below index the three requests: the refused poll, the
    // renewal and the repeated poll.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer acesso-velho");
    EXPECT_NE(pedidos[1].body.find("grantType=refresh_token"), std::string::npos);
    EXPECT_NE(pedidos[1].body.find("refreshToken=renovacao-0"), std::string::npos);
    EXPECT_EQ(pedidos[1].header("Content-Type"), "application/x-www-form-urlencoded");
    // The renewal proves itself by the refresh token in its form body, so the refused bearer must
    // not go along.
    EXPECT_FALSE(pedidos[1].hasHeader("Authorization"));
    // By now the fake's own token is the renewed one, so this differs from the first bearer.
    EXPECT_EQ(pedidos[2].header("Authorization"), "Bearer " + ifood.accessToken());
    EXPECT_EQ(pedidos[2].header("x-polling-merchants"), "loja-1");

    // Both new tokens stored; the rest of the row as it was.
    const auto row = linha();
    EXPECT_EQ(row.value("access_token").toString().toStdString(), ifood.accessToken());
    EXPECT_EQ(row.value("refresh_token").toString().toStdString(), ifood.refreshToken());
    EXPECT_EQ(row.value("merchant_id").toString(), QStringLiteral("loja-1"));
    EXPECT_EQ(row.value("ifood_habilitado").toInt(), 1);
    // The same id shows that the row was updated in place, not replaced.
    EXPECT_EQ(row.value("id_config_ifood").toString(), antes.fields.id);

    // A second client reads the stored pair: no second renewal.
    ApiIFood outro(servico);
    EXPECT_TRUE(outro.execute(ApiIFoodMethod::GET, kEventos, doLoja("loja-1")).is_array());
    // Still one: the second client took the renewed token from the row and was accepted at once.
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);
    EXPECT_EQ(ifood.servidor().requests().back().header("Authorization"), "Bearer " + ifood.accessToken());
}

TEST_F(ApiIFoodTest, SecondRefusalAndCallsWithoutRenewalEndInTheClientsError) {
    vincular();
    ApiIFood api(servico);

    // One refusal for the first attempt and one for the repeat after the renewal. The client gives
    // up there, which is why a single renewal is counted.
    ifood.recusarBearer(2);
    auto repetido = capturar<ApiIFoodException>([&] { api.execute(ApiIFoodMethod::GET, kEventos, doLoja("loja-1")); });
    // status() is optional and is dereferenced on the next line.
    ASSERT_TRUE(repetido.status());
    EXPECT_EQ(*repetido.status(), 401);
    EXPECT_EQ(repetido.message(), "O iFood recusou a requisição (código 401: acesso não autorizado).");
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);

    // One refusal is enough here: with renewal switched off there is no second attempt, and the
    // count stays at 1 from the step above.
    ifood.recusarBearer(1);
    ApiIFoodOptions semRenovar = doLoja("loja-1");
    semRenovar.generateNewTokenOnError = false;
    auto direto = capturar<ApiIFoodException>([&] { api.execute(ApiIFoodMethod::GET, kEventos, semRenovar); });
    EXPECT_EQ(direto.status(), 401);
    EXPECT_EQ(ifood.renovacoesFeitas(), 1);

    // iFood refuses the refresh token: the stored pair stays as it was.
    const auto guardado = linha();
    // Changes the pair on the fake's side only. The stored bearer and the stored refresh token are
    // now both out of date, so the poll is refused and the renewal after it too.
    ifood.aceitarTokens("acesso-outro", "renovacao-outra");
    auto falhou = capturar<AtualizacaoTokenException>([&] { api.execute(ApiIFoodMethod::GET, kEventos, doLoja("loja-1")); });
    EXPECT_EQ(falhou.message(), "Não foi possível autenticar novamente o aplicativo.");
    EXPECT_EQ(falhou.status(), 401);
    EXPECT_EQ(linha().value("access_token"), guardado.value("access_token"));
    EXPECT_EQ(linha().value("refresh_token"), guardado.value("refresh_token"));
    // The unchanged time stamp shows that the row was not written at all, not even with equal
    // values.
    EXPECT_EQ(linha().value("data_hora_ultima_alteracao"), guardado.value("data_hora_ultima_alteracao"));
}

TEST_F(ApiIFoodTest, EmptyPollOrderActionsAndCancellationRefusals) {
    vincular();
    ApiIFood api(servico);

    // No event was queued, so the fake answers 204. The client reports that as an exception too,
    // and a caller that polls has to read status 204 as "nothing new".
    auto vazio = capturar<ApiIFoodException>([&] { api.execute(ApiIFoodMethod::GET, kEventos, doLoja("loja-1")); });
    EXPECT_EQ(vazio.status(), 204);
    EXPECT_EQ(vazio.message(), "Resposta inesperada do iFood (código 204).");

    ifood.adicionarPedido("p-1", {{"id", "p-1"}, {"displayId", "1234"}});
    ApiIFoodOptions pedido;
    pedido.pathVariables = {{QStringLiteral(":id"), QStringLiteral("p-1")}};
    EXPECT_EQ(api.execute(ApiIFoodMethod::GET, QStringLiteral("/order/v1.0/orders/:id"), pedido)["displayId"], "1234");
    for (const char *acao : {"confirm", "dispatch", "readyToPickup"}) {
        const Json r = api.execute(ApiIFoodMethod::POST, QStringLiteral("/order/v1.0/orders/:id/") + acao, pedido);
        EXPECT_EQ(r, Json("")) << acao;
    }
    // The fake notes each action with its order id, which proves both the order of the calls and
    // that :id was filled in.
    EXPECT_EQ(ifood.acoesRecebidas(), (std::vector<std::string>{"confirm p-1", "dispatch p-1", "readyToPickup p-1"}));

    struct Caso {
        const char *code;
        long status;
        const char *mensagem;
    };
    // The error code picks the message, not the status alone: two of these rows share status 400
    // and still differ in their text.
    const Caso casos[] = {{"OrderExceededCancellationDeadline", 400, "O prazo para cancelamento foi excedido."},
                          {"OrderNotFound", 404, "O pedido solicitado não foi encontrado."},
                          {"400 BAD_REQUEST", 400, "O pedido já foi cancelado antes."}};
    // Copied from pedido to keep the :id variable; only the body is added.
    ApiIFoodOptions cancelar = pedido;
    cancelar.data = Json{{"cancellationCode", "501"}, {"reason", "PROBLEMAS DE SISTEMA"}};
    const QString caminho = QStringLiteral("/order/v1.0/orders/:id/requestCancellation");
    for (const Caso &c : casos) {
        ifood.recusarCancelamento(c.code);
        auto e = capturar<ApiIFoodException>([&] { api.execute(ApiIFoodMethod::POST, caminho, cancelar); });
        EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem)) << c.code;
        // Guards the dereferences below and names the code that failed.
        ASSERT_TRUE(e.response()) << c.code;
        EXPECT_EQ(e.response()->status, c.status);
        // The code stays available as iFood sent it, although the message is the program's own.
        EXPECT_EQ(e.response()->errorCode(), QString::fromLatin1(c.code));
    }
    ifood.recusarCancelamento("");
    EXPECT_EQ(api.execute(ApiIFoodMethod::POST, caminho, cancelar), Json(""));
    const auto enviado = ifood.servidor().requests().back();
    EXPECT_EQ(enviado.header("Content-Type"), "application/json");
    // Compared after parsing, so spacing does not matter; ordered_json does make the order of the
    // keys count.
    EXPECT_EQ(Json::parse(enviado.body), *cancelar.data);
}

TEST_F(ApiIFoodTest, NoSettingsRowSendsNothing) {
    // A client can be built without a settings row; the row is asked for when a call is made.
    ApiIFood api(servico);
    auto e = capturar<AppException>([&] { api.execute(ApiIFoodMethod::GET, kEventos); });
    EXPECT_EQ(e.message(), "Configuração do iFood não realizada.");
    // updateToken changes an existing row and does not create one, so tokens cannot be stored
    // before the settings are.
    EXPECT_EQ(capturar<AppException>([&] { servico->updateToken("a", "r"); }).message(),
              "Configuração do iFood não realizada.");
    EXPECT_TRUE(ifood.servidor().requests().empty());
}

// A server that answers whatever each case asks, and records the address.
class ApiIFoodRespostas : public ApiIFoodTest {
protected:
    void SetUp() override {
        // Comes first, because vincular below needs the service and the database it creates.
        ApiIFoodTest::SetUp();
        auto &s = *local.server;
        // The handlers read the prepared status and body at each request, so a case can change the
        // answer while the server runs.
        s.Get(".*", [this](const httplib::Request &, httplib::Response &res) {
            // Handlers run on the server's threads while the case sets the next answer, so both
            // sides take the mutex.
            std::lock_guard lock(mutex);
            // Only GET is held back. The mutex stays locked during the wait, so a call to
            // responder would wait as well.
            if (atraso.count()) std::this_thread::sleep_for(atraso);
            res.status = status;
            if (!corpo.empty()) res.set_content(corpo, "application/json");
        });
        s.Post(".*", [this](const httplib::Request &, httplib::Response &res) {
            std::lock_guard lock(mutex);
            res.status = status;
            if (!corpo.empty()) res.set_content(corpo, "application/json");
        });
        local.server->start();
        // Gets the calls past the check for a settings row; this server does not look at the
        // token.
        vincular();
        // From here on requests go to this server and no longer to the fake.
        os::InstallationSettings::setForTesting("IFOOD_API_URL", local.base());
    }
    void TearDown() override {
        // Stopped before the base closes the database, so no request is being served meanwhile.
        local.server->stop();
        ApiIFoodTest::TearDown();
    }
    // Sets both under one lock, so a request cannot see the new status with the old body.
    void responder(long s, std::string c) {
        std::lock_guard lock(mutex);
        status = s;
        corpo = std::move(c);
    }

    FakeHttps local;
    std::mutex mutex;
    long status = 200;
    std::string corpo;
    std::chrono::milliseconds atraso{0};
};

// Wraps a code and a message as iFood does: erro("NotFound", "x") gives
// {"error":{"code":"NotFound","message":"x"}}.
std::string erro(const char *code, const char *message) {
    return Json{{"error", {{"code", code}, {"message", message}}}}.dump();
}

TEST_F(ApiIFoodRespostas, StatusAndErrorCodesBecomeTheirMessages) {
    const QString conflito = QStringLiteral(
        "Dado já foi cadastrado no iFood.\nVerifique se não está tentando sincronizar dados com a mesma descrição.");
    struct Caso {
        long status;
        std::string corpo;
        QString mensagem;
        // Whether the narrower ApiIFoodCatalogNotFoundException is expected.
        bool catalogo;
    };
    // The rows show what wins. "CoNfLiCt" is matched in any letter case, while another code with
    // 409 gets the general text. A 404 whose message speaks of a missing catalog beats even the
    // code OrderNotFound. The deadline code in lower case is not recognised, so that code is
    // matched exactly. 203 and 206 are refused although they are in the success range.
    const Caso casos[] = {
        {409, erro("CoNfLiCt", "duplicated"), conflito, false},
        // iFood's own words (its reason phrase, its error text) stay in the detail, for the log.
        {409, erro("Duplicated", "x"), QStringLiteral("O iFood recusou a requisição (código 409: conflito com os dados do servidor)."),
         false},
        {404, erro("NotFound", "The CATALOG NOT FOUND for merchant"), QStringLiteral("Catálogo não encontrado"), true},
        {404, erro("OrderNotFound", "catalog not found"), QStringLiteral("Catálogo não encontrado"), true},
        {404, erro("OrderNotFound", "order"), QStringLiteral("O pedido solicitado não foi encontrado."), false},
        {400, erro("orderexceededcancellationdeadline", "late"),
         QStringLiteral("O iFood recusou a requisição (código 400: requisição inválida)."), false},
        {500, "", QStringLiteral("O iFood falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                                 "instantes."),
         false},
        {203, erro("Partial", "half"), QStringLiteral("Resposta inesperada do iFood (código 203)."), false},
        {206, "", QStringLiteral("Resposta inesperada do iFood (código 206)."), false},
    };
    ApiIFood api(servico);
    for (const Caso &c : casos) {
        responder(c.status, c.corpo);
        bool catalogo = false;
        auto e = capturar<ApiIFoodException>([&] {
            // capturar copies the exception as the base type and loses the narrower one, so it is
            // noted here first.
            try {
                api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/x"));
            } catch (const ApiIFoodCatalogNotFoundException &) {
                catalogo = true;
                // A bare throw passes on the same object, which capturar then catches.
                throw;
            }
        });
        EXPECT_EQ(e.message(), c.mensagem) << c.status << c.corpo;
        // Only the general texts are checked for a detail, which begins with the status, as in
        // "HTTP 409 ". The specific messages, such as "Catálogo não encontrado", are left out.
        if (c.mensagem.startsWith(QStringLiteral("O iFood")) || c.mensagem.startsWith(QStringLiteral("Resposta"))) {
            EXPECT_TRUE(e.detalhe().startsWith(QStringLiteral("HTTP %1 ").arg(c.status))) << e.detalhe().toStdString();
        }
        EXPECT_EQ(catalogo, c.catalogo) << c.corpo;
        ASSERT_TRUE(e.response());
        EXPECT_EQ(e.response()->status, c.status);
        // Json::parse throws on a text with nothing in it.
        if (!c.corpo.empty()) {
            EXPECT_EQ(e.response()->body, Json::parse(c.corpo));
        }
    }
    // 201 counts as success for execute, and the parsed body is returned.
    responder(201, R"({"id":"novo"})");
    EXPECT_EQ(api.execute(ApiIFoodMethod::GET, QStringLiteral("/c"))["id"], "novo");
}

TEST_F(ApiIFoodRespostas, PathVariablesAreEncodedAndOnlyTheFirstOccurrenceFilled) {
    ApiIFood api(servico);
    struct Caso {
        QString caminho;
        ApiIFoodPares variaveis;
        ApiIFoodPares query;
        // The request target as the server received it, before any decoding.
        std::string alvo;
    };
    // In "a/b?c" the slash becomes %2F and the question mark %3F, so an id can neither add a
    // segment nor begin a query. A value of ".." is encoded too, as it could be read as a step up
    // the path. In the last row "1&x=2" stays one value of page, and the parameters keep the order
    // they were given in.
    const Caso casos[] = {
        {QStringLiteral("/order/v1.0/orders/:id"), {{":id", "a/b?c"}}, {}, "/order/v1.0/orders/a%2Fb%3Fc"},
        {QStringLiteral("/order/v1.0/orders/:id/confirm"), {{":id", ".."}}, {}, "/order/v1.0/orders/%2E%2E/confirm"},
        {QStringLiteral("/catalog/v2.0/merchants/:merchant_id/x/:merchant_id"),
         {{":merchant_id", "m1"}},
         {},
         "/catalog/v2.0/merchants/m1/x/:merchant_id"},
        {QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products"),
         {{":merchant_id", "m 1"}},
         {{"limit", "200"}, {"page", "1&x=2"}},
         "/catalog/v2.0/merchants/m%201/products?limit=200&page=1%26x%3D2"},
    };
    for (const Caso &c : casos) {
        ApiIFoodOptions o;
        o.pathVariables = c.variaveis;
        o.queryString = c.query;
        api.execute(ApiIFoodMethod::GET, c.caminho, o);
        EXPECT_EQ(local.server->requests().back().target, c.alvo) << c.caminho.toStdString();
    }
    // Counted before the refused call; the same count afterwards shows that nothing was sent.
    const size_t enviados = local.server->requests().size();
    ApiIFoodOptions vazio;
    vazio.pathVariables = {{":id", ""}};
    EXPECT_THROW(api.execute(ApiIFoodMethod::GET, QStringLiteral("/order/v1.0/orders/:id"), vazio), AppException);
    EXPECT_EQ(local.server->requests().size(), enviados);
}

TEST_F(ApiIFoodRespostas, ConnectTimeOutIsToldApartFromASilentReply) {
    // A listener that never accepts: the TLS handshake never completes.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which asks the system for a free one; getsockname reads back
    // the port chosen.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    // The system completes TCP connections for a listening socket even without accept, so the
    // client gets past TCP and is left waiting for the TLS reply.
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    os::InstallationSettings::setForTesting("IFOOD_API_URL", QStringLiteral("https://127.0.0.1:%1").arg(ntohs(addr.sin_port)));

    // A short limit, so that both waits below end quickly.
    ApiIFood rapido(servico, 400);
    auto conexao = capturar<ApiIFoodException>([&] { rapido.execute(ApiIFoodMethod::GET, kEventos); });
    EXPECT_EQ(conexao.message(), "Tempo limite de resposta foi excedido.");
    // Nothing arrived, so there is no reply to attach.
    EXPECT_FALSE(conexao.response());
    ::close(fd);

    os::InstallationSettings::setForTesting("IFOOD_API_URL", local.base());
    // Longer than the client's limit. The connection and the TLS handshake succeed this time and
    // only the answer is late, which gives the other time-out message.
    atraso = std::chrono::milliseconds(1500);
    auto resposta = capturar<ApiIFoodException>([&] { rapido.execute(ApiIFoodMethod::GET, kEventos); });
    EXPECT_EQ(resposta.message(), "Tempo limite de requisição expirado.");
    EXPECT_FALSE(resposta.response());

    // Nobody listens on this port, so the connection is refused and neither time-out text applies.
    os::InstallationSettings::setForTesting("IFOOD_API_URL", QStringLiteral("https://127.0.0.1:%1").arg(closedPort()));
    EXPECT_EQ(capturar<ApiIFoodException>([&] { rapido.execute(ApiIFoodMethod::GET, kEventos); }).message(),
              "Não foi possível se comunicar com o servidor.");
}

TEST_F(ApiIFoodTest, UserCodeAndTokenByAuthorisationCode) {
    // First of two steps: the code and the verifier obtained here are both needed to ask for the
    // token.
    const ApiIFoodUserCode code = ApiIFoodUserCode::get();
    EXPECT_EQ(code.userCode, QString::fromStdString(ifood.userCode));
    EXPECT_EQ(code.authorizationCodeVerifier, QString::fromStdString(ifood.verifier));
    EXPECT_EQ(code.verificationUrlComplete, QString::fromStdString(ifood.verificationUrl + "?c=" + ifood.userCode));
    // This step sends the client id alone, without the secret.
    EXPECT_EQ(ifood.servidor().requests().back().body, "clientId=" + ifood.clientId);

    // A wrong authorisation code has its own message, although its status 401 is also that of a
    // refused bearer.
    auto invalido = capturar<ApiIFoodException>([&] { ApiIFoodToken::get(code, QStringLiteral("ERRADO")); });
    EXPECT_EQ(invalido.message(), "Código de autorização inválido.");
    EXPECT_EQ(invalido.status(), 401);

    const ApiIFoodToken token = ApiIFoodToken::get(code, QString::fromStdString(ifood.codigoAutorizacao));
    EXPECT_EQ(token.accessToken, QString::fromStdString(ifood.accessToken()));
    EXPECT_EQ(token.refreshToken, QString::fromStdString(ifood.refreshToken()));
    // The whole body is compared, which pins the field names, their order and the verifier carried
    // over from the first step.
    EXPECT_EQ(ifood.servidor().requests().back().body,
              "clientId=cliente-loja&clientSecret=segredo-loja&grantType=authorization_code&authorizationCode=AUTORIZA-1"
              "&authorizationCodeVerifier=verificador-1");

    // The test company's set: the ordinary client id is refused.
    ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(false));
    // With this set the id is read from the HOMOLOGACAO name. The fake still expects the ordinary
    // id, so its 400 shows that the other one was sent.
    os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID_HOMOLOGACAO", QStringLiteral("cliente-teste"));
    EXPECT_EQ(capturar<ApiIFoodException>([] { ApiIFoodUserCode::get(); }).message(),
              "O iFood recusou a requisição (código 400: requisição inválida).");
    // Once the fake expects the test id, the same call succeeds.
    ifood.clientId = "cliente-teste";
    EXPECT_EQ(ApiIFoodUserCode::get().userCode, QString::fromStdString(ifood.userCode));

    // No set chosen yet: refused before anything is sent.
    ApiIFoodCredenciais::setInstance(std::nullopt);
    // Taken before the call, to show that the missing set is noticed before any request.
    const size_t enviados = ifood.servidor().requests().size();
    EXPECT_EQ(capturar<ApiIFoodException>([&] { ApiIFoodToken::get(code, QStringLiteral("X")); }).message(),
              "Não foi possível realizar a autenticação.");
    EXPECT_EQ(ifood.servidor().requests().size(), enviados);
}

TEST_F(ApiIFoodRespostas, TokenRepliesOfTheWrongShapeFailTheAuthentication) {
    const QString falha = QStringLiteral("Não foi possível realizar a autenticação.");
    struct Caso {
        long status;
        std::string corpo;
        QString mensagem;
    };
    // The first row has both tokens but status 201: unlike execute, the token call accepts only
    // 200. The second fails on expiresIn alone, sent as text and not as a number. A reply with an
    // error status, as in the last row, keeps the general message for that status.
    const Caso casos[] = {
        {201, R"({"accessToken":"a","refreshToken":"r"})", falha},
        {200, R"({"accessToken":"a","refreshToken":"r","expiresIn":"21600"})", falha},
        {200, R"({"accessToken":1})", falha},
        {200, "", falha},
        {400, erro("BadRequest", "grant"), QStringLiteral("O iFood recusou a requisição (código 400: requisição inválida).")},
    };
    // Left at its defaults, since this server looks at the reply to give and not at what was
    // asked.
    ApiIFoodUserCode code;
    for (const Caso &c : casos) {
        responder(c.status, c.corpo);
        auto e = capturar<ApiIFoodException>([&] { ApiIFoodToken::get(code, QStringLiteral("X")); });
        EXPECT_EQ(e.message(), c.mensagem) << c.status << c.corpo;
        if (c.mensagem.startsWith(QStringLiteral("O iFood")) || c.mensagem.startsWith(QStringLiteral("Resposta"))) {
            EXPECT_TRUE(e.detalhe().startsWith(QStringLiteral("HTTP %1 ").arg(c.status))) << e.detalhe().toStdString();
        }
    }
    // A missing field is tolerated where a field of the wrong type is not: without a refresh token
    // the result simply has none.
    responder(200, R"({"accessToken":"a"})");
    const auto parcial = ApiIFoodToken::get(code, QStringLiteral("X"));
    EXPECT_EQ(parcial.accessToken, QStringLiteral("a"));
    EXPECT_FALSE(parcial.refreshToken);

    // The refresh says so in its own words, as its own type.
    responder(500, "");
    EXPECT_EQ(capturar<AtualizacaoTokenException>([] { ApiIFoodToken::refresh(QStringLiteral("r")); }).message(),
              "Não foi possível autenticar novamente o aplicativo.");
    responder(200, R"({"accessToken":"a","refreshToken":"r","type":7})");
    // The wrong type of one field fails the refresh as well. The exception type is still that of
    // the refresh, but the message is the one for a malformed reply, unlike after the 500 above.
    EXPECT_EQ(capturar<AtualizacaoTokenException>([] { ApiIFoodToken::refresh(QStringLiteral("r")); }).message(), falha);
}

}  // namespace

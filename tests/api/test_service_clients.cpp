/*
 * Runs the clients of the remote services against a local HTTP server and checks both the requests
 * they send and the replies or errors they hand back. The fixture points the service addresses at
 * that server, and its flags switch the handlers between normal answers, endless refusal and
 * echoing the request. Several tests follow one path: a call is refused, the client fetches a
 * token and repeats the call, and the recorded requests prove the order. The clients keep tokens
 * and context in process-wide state, so the fixture resets these before each test.
 */
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/conta_digital_api.h"
#include "app/shared/api/consulta_cep_api.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/api/urls.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using Json = nlohmann::ordered_json;

namespace {

class ServiceClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/api/v1/usuarios/autenticar", [this](const httplib::Request &req, httplib::Response &res) {
            // The echo returns before auths is raised, so only successful authentications are
            // counted. The key travels in a header, so it is appended to the body to make the
            // refusal repeat both secrets.
            if (echoes) return eco(req, res, 400, req.body + " Chave=" + req.get_header_value("Chave"));
            ++auths;
            res.set_content(R"({"accessToken":"novo-token"})", "application/json");
        });
        // Answers 401 until the renewed token arrives (or always, when stubborn).
        fake.Get("/api/v1/produtos", [this](const httplib::Request &req, httplib::Response &res) {
            // Only the token handed out by the authentication handler above is accepted. A first
            // call therefore meets a 401 unless a test has already renewed the token.
            if (stubborn || req.get_header_value("Authorization") != "Bearer novo-token") {
                res.status = 401;
                return;
            }
            res.set_content(R"({"data":{"ok":true}})", "application/json");
        });
        fake.Post("/public/api/v1/token/generate", [this](const httplib::Request &req, httplib::Response &res) {
            if (echoes) {  // a 400 that repeats the request, and goes on for pages
                res.status = 400;
                res.set_content(Json{{"message", "Pedido recusado: " + req.body + std::string(20000, '.')}}.dump(),
                                "application/json");
                return;
            }
            ++generated;
            // Tokens are numbered by how many were generated, so a test can tell from "tok-1" or
            // "tok-2" which generation a request used.
            res.set_content(R"({"token":"tok-)" + std::to_string(generated.load()) + R"("})", "application/json");
        });
        fake.Post("/public/api/v1/registro", [this](const httplib::Request &req, httplib::Response &res) {
            // Refusing everything but the second token forces one renewal: a client that starts
            // with none gets tok-1, is refused with 403, and succeeds with tok-2.
            if (req.get_header_value("token") != "tok-2") {
                res.status = 403;
                return;
            }
            // The body goes back unchanged, which lets a test see what the client added to it
            // before sending.
            res.set_content(req.body, "application/json");
        });
        fake.Post("/pagamentos/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"op-token","outro":1})", "application/json");
        });
        fake.Get("/pagamentos/ordens", [this](const httplib::Request &req, httplib::Response &res) {
            // A request without the header still falls through to the 401 below, so the echo is
            // reached only by a client that already holds a token.
            if (echoes && req.has_header("Authorization")) return eco(req, res, 400, req.get_header_value("Authorization"));
            if (req.get_header_value("Authorization") != "Bearer op-token") {
                res.status = 401;
                return;
            }
            res.set_content(R"({"ordens":[]})", "application/json");
        });
        fake.Post("/conta/api/aplicativo/registrar", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("{}", "application/json");
        });
        fake.Get("/ceps/(.*)", [this](const httplib::Request &req, httplib::Response &res) {
            if (echoes) {
                // This local string hides the fixture's function of the same name within the
                // branch. The three replies below carry it in different places (bare text, title
                // plus messages, messages alone), so each form of error has to be masked.
                const std::string eco = "Chave=" + req.get_header_value("Chave") + std::string(20000, '.');
                if (req.matches[1] == "texto") {  // a refusal in plain text
                    res.status = 400;
                    res.set_content(eco, "text/plain");
                } else if (req.matches[1] == "conflito") {
                    res.status = 409;
                    res.set_content(Json{{"title", eco}, {"errors", {{"messages", {eco}}}}}.dump(), "application/json");
                } else {
                    res.status = 423;
                    res.set_content(Json{{"errors", {{"messages", {eco}}}}}.dump(), "application/json");
                }
                return;
            }
            res.set_content(R"({"cep":"ok"})", "application/json");
        });
        fake.start();
        using os::InstallationSettings;
        // The server's base address ends in a slash, so paths are appended without one. A second
        // slash here would change the paths the handlers match.
        InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
        // Each key is a run of its own letter, so finding it in an error text or a log points to
        // one setting.
        InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        InstallationSettings::setForTesting("QUELTO_API_URL", fake.base() + "public/api/");
        InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
        InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", fake.base() + "pagamentos");
        InstallationSettings::setForTesting("CONTA_DIGITAL_URL", fake.base() + "conta/");
        InstallationSettings::setForTesting("CONSULTA_CEP_API_URL", fake.base() + "ceps/");
        InstallationSettings::setForTesting("CONSULTA_CEP_API_KEY", QString(64, 'c'));

        auto &c = RemoteContext::instance();
        c.dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        c.idDispositivo = [] { return QStringLiteral("dispositivo-sync"); };
        // The inner optional is the token and the outer one says whether there is a configuration
        // record at all. Returning tokenApi fills the inner one, so the outer is set even when
        // tokenApi is nullopt; a test that needs no record must replace this callback.
        c.tokenApi = [this]() -> std::optional<std::optional<QString>> { return tokenApi; };
        // Writing to the same member that tokenApi reads makes a stored token visible to the
        // client's next lookup.
        c.saveTokenApi = [this](const QString &t) {
            tokenApi = t;
            return true;
        };
        // These tokens are static and outlive a test. One left behind by an earlier test would let
        // the first call through and upset the request counts.
        BaseCentralizadaApi::setBearerToken(QString());
        QueltoApi::resetTokenForTesting();
        OrdemPagamentoApi::resetTokenForTesting();
    }
    // The callbacks capture this fixture, so they must be dropped before it is destroyed.
    void TearDown() override { RemoteContext::instance() = RemoteContext(); }

    // A refusal that repeats what the request carried, and goes on for pages.
    static void eco(const httplib::Request &, httplib::Response &res, int status, const std::string &pedido) {
        res.status = status;
        res.set_content(Json{{"message", "Pedido recusado: " + pedido + std::string(20000, '.')}}.dump(), "application/json");
    }

    size_t count(const std::string &path) {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto &r : fake.requests()) n += r.path == path;
        return n;
    }

    ScopedBaseDir base;
    FakeHttpServer fake;
    // Atomic because the handlers run on the server's threads while the test body sets and reads
    // these.
    std::atomic<int> auths{0};
    std::atomic<int> generated{0};
    std::atomic<bool> stubborn{false};
    std::atomic<bool> echoes{false};
    std::optional<QString> tokenApi = QString();
};

}  // namespace

TEST_F(ServiceClientsTest, CloudBaseRenewsTokenOnceAndRepeats) {
    // The server's reply is {"data":{"ok":true}}; the client hands back only what is inside
    // "data". The recorded order is products (401), authentication, products again, which is why
    // requests[1] below is the authentication.
    EXPECT_EQ(BaseCentralizadaApi::get("produtos"), (Json{{"ok", true}}));
    EXPECT_EQ(auths, 1);
    EXPECT_EQ(count("/api/v1/produtos"), 2u);
    auto requests = fake.requests();
    const auto &auth = requests[1];
    EXPECT_EQ(auth.path, "/api/v1/usuarios/autenticar");
    EXPECT_EQ(auth.header("Chave"), std::string(64, 'a'));
    Json body = Json::parse(auth.body);
    EXPECT_EQ(body["cpfCnpj"], "12345678000195");
    // The password is the encrypted company document. The comparison relies on Encrypt giving the
    // same output for the same input.
    EXPECT_EQ(body["senha"], Encrypt::encrypt("12345678000195").toStdString());
    EXPECT_EQ(body["dispositivo"], "dispositivo-sync");
    EXPECT_EQ(BaseCentralizadaApi::baseUrl(), fake.base() + "api/v1");

    // A device id passed in replaces the one from RemoteContext.
    BaseCentralizadaApi::gerarToken(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(Json::parse(fake.requests().back().body)["dispositivo"], "00000000-0000-0000-0000-000000000000");
}

TEST_F(ServiceClientsTest, CloudBaseStopsAfterOneRenewal) {
    stubborn = true;
    EXPECT_THROW(BaseCentralizadaApi::get("produtos"), UnauthorizedException);
    EXPECT_EQ(auths, 1);
    EXPECT_EQ(count("/api/v1/produtos"), 2u);
    // With 0 repeats allowed the first 401 goes straight to the caller, so no new authentication
    // is counted.
    EXPECT_THROW(BaseCentralizadaApi::get("produtos", 0), UnauthorizedException);
    EXPECT_EQ(auths, 1);
}

TEST_F(ServiceClientsTest, AccountServiceGeneratesStoresAndRenewsToken) {
    // No token anywhere: generated without the "token" header, then stored.
    Json reply = QueltoApi::post("registro", Json{{"email", "a@b.c"}});
    auto requests = fake.requests();
    // Fatal on purpose, since the indexes up to 3 below would otherwise read past the end.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "/public/api/v1/token/generate");
    EXPECT_FALSE(requests[0].hasHeader("token"));
    EXPECT_EQ(Json::parse(requests[0].body)["secret"], std::string(32, 'b'));
    // tok-1 is refused with 403: one more token, one repeat.
    EXPECT_EQ(requests[1].header("token"), "tok-1");
    EXPECT_EQ(requests[2].path, "/public/api/v1/token/generate");
    EXPECT_EQ(requests[3].header("token"), "tok-2");
    // Only saveTokenApi writes this member during the call, so the value proves the renewed token
    // was stored.
    EXPECT_EQ(tokenApi, QString("tok-2"));
    // The client added queryParameters with its default appName; the server merely returned the
    // body.
    EXPECT_EQ(reply.dump(), R"({"email":"a@b.c","queryParameters":{"appName":"Zantrel"}})");

    Api::PostOptions own;
    // The caller's parameters win over the default: appName stays "Outro" and is not overwritten.
    own.queryParameters = Json{{"appName", "Outro"}, {"x", 1}};
    reply = QueltoApi::post("registro", Json::object(), own);
    EXPECT_EQ(reply["queryParameters"].dump(), R"({"appName":"Outro","x":1})");
    // Still 2, because the second post reused tok-2 instead of generating another.
    EXPECT_EQ(generated, 2);
}

// The daily log and the error keep a bounded excerpt of a refused request's
// reply, never the client secret it echoes.
TEST_F(ServiceClientsTest, AccountServiceLogsNoSecretOfAnEchoedRequest) {
    echoes = true;
    const QString secret(32, 'b');
    try {
        QueltoApi::post("registro", Json::object());
        FAIL();
    } catch (const ApiException &e) {
        EXPECT_FALSE(e.message().contains(secret));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Pedido recusado: {\"secret\":\"***\","))) << e.message().toStdString();
        EXPECT_LE(e.message().size(), Logger::kExcerptChars + 40);
    }
    QString logs;
    // Every file in the folder is read, so the test doesn't depend on how the log is named.
    for (const QFileInfo &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        logs += QString::fromUtf8(file.readAll());
    }
    // Checked first because an empty log would pass the two checks after it without proving
    // anything.
    EXPECT_TRUE(logs.contains(QStringLiteral("Pedido recusado")));
    EXPECT_FALSE(logs.contains(secret));
    // The excerpt opens with the refusal's words, so a full kExcerptChars run of dots could only
    // come from a reply that was not cut.
    EXPECT_FALSE(logs.contains(QString(Logger::kExcerptChars, '.')));
}

// Every client's error text is the same masked excerpt: what the request
// carried (a password in the body, the key, the token) is blanked and the
// reply's words are cut short.
TEST_F(ServiceClientsTest, ErrorTextsOfEveryClientMaskWhatTheRequestCarried) {
    // Must run before echoes is set: it stores op-token, without which the orders handler would
    // answer a plain 401 and there would be no token to mask.
    OrdemPagamentoApi::autenticar();
    echoes = true;
    struct Caso {
        const char *nome;
        std::function<void()> chamada;
        QString segredo;
    };
    const Caso casos[] = {
        {"senha da autenticação da base na nuvem", [] { BaseCentralizadaApi::gerarToken(); },
         Encrypt::encrypt(QStringLiteral("12345678000195"))},
        {"chave da base na nuvem", [] { BaseCentralizadaApi::gerarToken(); }, QString(64, 'a')},
        {"token das ordens de pagamento", [] { OrdemPagamentoApi::get(QStringLiteral("ordens"), 0); },
         QStringLiteral("op-token")},
        {"recusa em texto puro", [] { ConsultaCepApi::get(QStringLiteral("texto")); }, QString(64, 'c')},
        {"conflito", [] { ConsultaCepApi::get(QStringLiteral("conflito")); }, QString(64, 'c')},
        {"recurso bloqueado", [] { ConsultaCepApi::get(QStringLiteral("bloqueado")); }, QString(64, 'c')},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.chamada();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "sem erro";
        } catch (const ApiException &e) {
            // Shown, kept as the service's message, or left for the log: masked everywhere.
            const QString tudo = e.message() + QLatin1Char('\n') + e.apiMessage().value_or(QString()) + QLatin1Char('\n') + e.detalhe();
            EXPECT_FALSE(tudo.contains(c.segredo)) << tudo.toStdString();
            // Absence of the secret alone would also hold for a text that lost the echo entirely;
            // the mask shows that it was there and was blanked.
            EXPECT_TRUE(tudo.contains(QStringLiteral("***"))) << tudo.toStdString();
            EXPECT_LE(e.message().size(), 2 * (Logger::kExcerptChars + 40));  // a conflict shows title and detail
        }
    }
}

TEST_F(ServiceClientsTest, AccountServiceWithoutConfigurationRecord) {
    tokenApi = std::nullopt;
    auto &c = RemoteContext::instance();
    // Replaces the fixture's callback because that one always sets the outer optional. Here the
    // outer one is empty, which the client reports as an error instead of generating a token.
    c.tokenApi = []() -> std::optional<std::optional<QString>> { return std::nullopt; };
    try {
        QueltoApi::post("registro", Json::object());
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Erro ao carregar as informações do aplicativo para gerar o token.");
    }
}

TEST_F(ServiceClientsTest, PaymentOrdersAuthenticateOnFirst401) {
    EXPECT_EQ(OrdemPagamentoApi::get("ordens"), (Json{{"ordens", Json::array()}}));
    auto requests = fake.requests();
    // One refused call, one authentication, one repeat.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    Json body = Json::parse(requests[1].body);
    // Comparing the dump also fixes the order of the keys and that idCliente travels as a number,
    // not as text.
    EXPECT_EQ(body.dump(), R"({"nome":"Bar do Zé","cpfCnpj":"12345678000195","idCliente":4321})");
}

TEST_F(ServiceClientsTest, DigitalAccountSendsBareBearerAndCepIsEncoded) {
    ContaDigitalApi::post(Json{{"a", 1}});
    // The wire carries "Bearer " (the fake trims the blank at the end of a value).
    EXPECT_EQ(fake.requests().back().header("Authorization"), "Bearer");
    ConsultaCepApi::get("01310/../x");
    // The slashes are escaped, so the value stays a single segment under /ceps/ and cannot climb
    // out of it through "..".
    EXPECT_EQ(fake.requests().back().target, "/ceps/01310%2F..%2Fx");
    EXPECT_EQ(fake.requests().back().header("Chave"), std::string(64, 'c'));
}

TEST_F(ServiceClientsTest, MissingSettingIsAClearMessage) {
    os::InstallationSettings::setForTesting("PRODUTO_API_URL", QString());
    try {
        // The lookup of the address itself throws, so the failure comes before any request is
        // made.
        urls::produtoApiUrl();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Endereço da consulta de produtos não configurado nesta instalação.");
    }
}

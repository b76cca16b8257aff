/*
 * Exercises the Api client against a local server: how URLs and headers are built, how replies
 * become JSON or typed exceptions, how transport failures are worded, and which certificates are
 * accepted. Most tests use a fixture whose routes answer with the status named in the path and the
 * body named in a request header, so each case describes its own reply. Other tests replace the
 * name resolver or call the error translation directly, for conditions that a loopback server
 * cannot produce. Device information, CA bundle and resolver are static settings, so tests that
 * change them put them back.
 */
#include "app/shared/api/api.h"
#include "app/shared/api/gravacao_incerta.h"
#include "tests/api/fake_https.h"
#include "app/modules/produto/exceptions/csosn_invalido_exception.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Json = nlohmann::ordered_json;

namespace {

// Starts a fresh server for each test and points an Api at it. The tests steer the replies through
// the status in the path and the X-Body and X-Type request headers.
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Get("/api/v1/status/(\\d+)", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.matches[1]);
            // Without X-Body the reply has neither a body nor a content type, which is how the
            // empty-body cases are made.
            if (req.has_header("X-Body")) res.set_content(req.get_header_value("X-Body"), "application/json");
        });
        fake.Post("/api/v1/status/(\\d+)", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.matches[1]);
            // X-Type lets a test send an HTML error page in place of JSON.
            const std::string tipo = req.has_header("X-Type") ? req.get_header_value("X-Type") : "application/json";
            if (req.has_header("X-Body")) res.set_content(req.get_header_value("X-Body"), tipo);
        });
        fake.Post("/api/v1/echo", [](const httplib::Request &req, httplib::Response &res) {
            res.set_content(req.body, "application/json");
        });
        // {"a":[[...]]} nested `levels` deep, with brackets inside a string too
        fake.Get("/api/v1/deep/(\\d+)/(\\d+)", [](const httplib::Request &req, httplib::Response &res) {
            const size_t levels = std::stoul(req.matches[1]);
            res.status = std::stoi(req.matches[2]);
            // The outer object is one level and the array adds levels - 1: for 3 the text ends in
            // "a":[[]]}. The string in "s" holds unbalanced brackets and an escaped quote, so a
            // depth count that looked inside strings would go wrong.
            const std::string text = "{\"s\":\"[[[{{{\\\"\",\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
            res.set_content(text, req.has_header("X-Plain") ? "text/plain" : "application/json");
        });
        fake.Get("/api/v1/slow", [](const httplib::Request &, httplib::Response &res) {
            // Far longer than the 300 ms limit the caller sets, so the time-out comes first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("{}", "application/json");
        });
        fake.start();
        // With version 1, "status/200" becomes ".../api/v1/status/200", which is the prefix the
        // routes above expect.
        api.baseUrl = fake.base() + "api";
        api.version = 1;
        // The provider is shared by all Api objects, so it is cleared before and after each test
        // to keep one test's headers out of the next.
        Api::setDeviceInfoProvider({});
    }
    void TearDown() override { Api::setDeviceInfoProvider({}); }

    // GET with the reply body the fake should send.
    Json getWith(int status, const std::string &body) {
        Api::GetOptions o;
        o.headersParams = Json{{"X-Body", body}};
        return api.get(QStringLiteral("status/%1").arg(status), o);
    }

    FakeHttpServer fake;
    Api api;
};

// Runs f and returns a copy of the exception it threw. The copy has the type E: asking for
// ApiException when a subclass was thrown keeps only the ApiException part, so exact types are
// checked with EXPECT_THROW. Another std::exception is reported and rethrown, and when nothing is
// thrown a logic_error ends the test, as there is no E to return.
template <class E>
E catchAs(const std::function<void()> &f) {
    try {
        f();
    } catch (const E &e) {
        return e;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "other exception: " << e.what();
        throw;
    }
    ADD_FAILURE() << "nothing thrown";
    throw std::logic_error("nothing thrown");
}

}  // namespace

// Version 0 leaves out the "v" segment. Slashes at the joints and doubled ones inside the path
// collapse to one, so "//a//b" after a base ending in a slash gives "/a/b".
TEST(ApiUrl, BaseVersionAndPath) {
    Api api;
    api.baseUrl = "https://x.test/api";
    api.version = 1;
    EXPECT_EQ(api.url("produtos"), "https://x.test/api/v1/produtos");
    EXPECT_EQ(api.url("/produtos"), "https://x.test/api/v1/produtos");
    api.version = 0;
    EXPECT_EQ(api.url("produtos"), "https://x.test/api/produtos");
    api.baseUrl = "https://x.test/api/";
    EXPECT_EQ(api.url("//a//b"), "https://x.test/api/a/b");
    // Encoding works on UTF-8 bytes, so "é" becomes the two bytes %C3%A9. The slash is escaped
    // too, which keeps the value in one path segment.
    EXPECT_EQ(Api::encodeSegment("a/b ?#é"), "a%2Fb%20%3F%23%C3%A9");
}

TEST_F(ApiTest, SuccessRepliesAndDataEntry) {
    // A "data" entry that is not null is returned alone and its siblings are dropped. Without one,
    // or with a null one, the whole object comes back.
    EXPECT_EQ(getWith(200, R"({"data":{"a":1},"x":2})"), (Json{{"a", 1}}));
    EXPECT_EQ(getWith(200, R"({"x":2})"), (Json{{"x", 2}}));
    EXPECT_EQ(getWith(200, R"({"data":null,"x":2})"), (Json{{"data", nullptr}, {"x", 2}}));
    EXPECT_THROW(getWith(204, ""), NoContentException);
    EXPECT_EQ(catchAs<NoContentException>([&] { getWith(204, ""); }).message(), "Resposta vazia.");

    Api::PostOptions o;
    o.headers = Json{{"X-Body", "{}"}};
    // The same 204 that makes a GET throw is an ordinary result for a POST and gives an empty
    // object, with or without a body sent.
    EXPECT_EQ(api.post("status/204", Json::object(), o), Json::object());
    // A success status other than the expected ones is an error as well. The status phrase goes to
    // apiMessage() and code() stays empty.
    auto created = catchAs<ApiException>([&] { api.post("status/201", Json::object(), o); });
    EXPECT_EQ(created.message(), "Resposta inesperada do servidor (código 201).");
    EXPECT_EQ(created.apiMessage(), "Created");
    EXPECT_FALSE(created.code().has_value());
    EXPECT_EQ(api.post("status/204", std::nullopt, o), Json::object());
    EXPECT_EQ(fake.requests().back().method, "POST");
    // A list where a map is expected is a failure of the call.
    EXPECT_THROW(getWith(200, "[1,2]"), ApiException);
}

// Pins the user-visible text for each status and body shape, then the exception type for the
// statuses that have their own.
TEST_F(ApiTest, StatusMapping) {
    struct Case {
        int status;
        std::string body;
        std::string message;
        std::optional<int> code;
    };
    // Errors of one field are joined with ", " and fields with a line break, so nome with two
    // errors and cpf with one give "obrigatório, curto\ninválido". "Message" wins over "message".
    // A 400 object with none of the known keys is shown as it came, while an empty errors object
    // falls back to the general text for the status. For 409 the title comes first and each detail
    // follows on its own line.
    const std::vector<Case> cases = {
        {400, R"({"errors":{"nome":["obrigatório","curto"],"cpf":["inválido"]}})", "obrigatório, curto\ninválido", 400},
        {400, R"({"errors":["um","dois"]})", "um\ndois", 400},
        {400, R"({"errors":{}})", "O servidor recusou a requisição (código 400: requisição inválida).", 400},
        {400, R"({"message":"falhou"})", "falhou", 400},
        {400, R"({"Message":"Falhou","message":"x"})", "Falhou", 400},
        {400, R"({"outro":1})", R"({"outro":1})", 400},
        {401, "", "Token inválido.", 401},
        {403, "", "Acesso Negado.", 403},
        {404, "", "Não encontrado", 404},
        {409, R"({"title":"Conflito","errors":{"messages":["a","b"]}})", "Conflito\na\nb", 409},
        {409, R"({"title":"Só o título"})", "Só o título", 409},
        {415, "", "CSOSN inválido para produtos de produção própria.", 415},
        {423, R"({"errors":{"messages":["Mesa em uso"]}})", "Mesa em uso", 423},
        {423, R"({"errors":{"messages":[]}})", "Recurso indisponível no momento.", 423},
        {426, "", AplicativoDesatualizadoParaSincronizar::text().toStdString(), 426},
        {422, R"({"message":"Mesa fechada"})", "Mesa fechada", 422},
        {422, "", "O servidor recusou a requisição (código 422: dados recusados pelo servidor).", 422},
        {500, "", "O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em instantes.",
         500},
        {502, "", "Não encontrado", 502},
    };
    for (const auto &c : cases) {
        // Names the status in any failure below, since all cases share the same two checks.
        SCOPED_TRACE(c.status);
        auto e = catchAs<ApiException>([&] { getWith(c.status, c.body); });
        EXPECT_EQ(e.message().toStdString(), c.message);
        EXPECT_EQ(e.code(), c.code);
    }
    // Repeats these statuses because the loop above catches them as ApiException and would not
    // notice a wrong subclass.
    EXPECT_THROW(getWith(401, ""), UnauthorizedException);
    EXPECT_THROW(getWith(403, ""), ApiNoPermissionAccess);
    EXPECT_THROW(getWith(404, ""), NotFoundException);
    EXPECT_THROW(getWith(415, ""), CSOSNInvalidoException);
    EXPECT_THROW(getWith(423, ""), LockedException);
    EXPECT_THROW(getWith(426, ""), AplicativoDesatualizadoParaSincronizar);
    EXPECT_THROW(getWith(502, ""), BadGatewayException);
    // message() joins title and details, but the exception also keeps them apart for callers that
    // show them separately.
    auto conflict = catchAs<ConflictException>([&] { getWith(409, R"({"title":"T","errors":{"messages":["d"]}})"); });
    EXPECT_EQ(conflict.title(), "T");
    EXPECT_EQ(conflict.detail(), "d");
}

// A reply nested deeper than the limit is refused before it is parsed (copying
// or printing it overflowed the stack); one at the limit is read.
TEST_F(ApiTest, DeeplyNestedRepliesAreRefused) {
    // The limit is inclusive: exactly kMaxJsonDepth levels are still read, and the brackets inside
    // "s" do not count towards it.
    const Json ok = api.get(QStringLiteral("deep/%1/200").arg(kMaxJsonDepth));
    EXPECT_EQ(ok["s"], "[[[{{{\"");
    EXPECT_TRUE(ok["a"].is_array());
    // Error bodies are parsed for their messages too, so the limit has to hold for 400 as well as
    // 200.
    for (const int status : {200, 400}) {
        auto e = catchAs<ApiException>([&] { api.get(QStringLiteral("deep/50000/%1").arg(status)); });
        EXPECT_EQ(e.message(), QStringLiteral("Resposta do servidor inválida: mais de %1 níveis de aninhamento.").arg(kMaxJsonDepth));
    }
    // the same text without a JSON content type stays text, never parsed
    Api::GetOptions plain;
    plain.headersParams = Json{{"X-Plain", "1"}};
    auto e = catchAs<ApiException>([&] { api.get(QStringLiteral("deep/50000/400"), plain); });
    EXPECT_FALSE(e.toJson().has_value());
    // Only the object counts here, one level, since the brackets are inside a string. The next
    // text has object, array and object: three levels, more than 2.
    EXPECT_FALSE(jsonDeeperThan(R"({"a":"[[[[[["})", 1));
    EXPECT_TRUE(jsonDeeperThan(R"({"a":[{}]})", 2));
}

// The reader of replies builds what the library's own parser builds: the
// same members in the same order, a repeated key in its first place with its
// last value, and the same refusals.
TEST(LeituraJson, ReadsWhatTheLibraryParserReads) {
    std::string largo = "{";
    // Builds 300 members named k300 down to k1, each with a nested array and object. The names run
    // backwards, so a reader that sorted its keys would give a different dump.
    for (int i = 0; i < 300; ++i) largo += (i ? ",\"k" : "\"k") + std::to_string(300 - i) + "\":[" + std::to_string(i) + ",{\"v\":\"x\"}]";
    largo += "}";
    // The first text repeats "b": its second value must appear in the first position. The numbers
    // include the largest unsigned and the smallest signed 64-bit integers. The last line holds
    // malformed texts, including the empty one, which both readers must refuse.
    const std::string textos[] = {
        R"({"b":1,"a":[1,-2,3.5,true,false,null,"x\u00e9\n"],"b":{"c":[]},"d":{}})",
        "[1e400]", R"([18446744073709551615,-9223372036854775808,0.1,[[[]]],{"":""}])",
        R"("só texto")", "42", " null ", largo,
        R"({"a":})", "[1,]", R"({"a":1} x)", "", "{", R"({"a" 1})", "[1 2]",
    };
    for (const auto &t : textos) {
        // With exceptions turned off the library returns a discarded value for bad text, so
        // refusals can be compared like any other result.
        const Json esperado = Json::parse(t, nullptr, false);
        const Json lido = parseOrderedJson(t);
        ASSERT_EQ(lido.is_discarded(), esperado.is_discarded()) << t;
        if (!esperado.is_discarded()) {
            // Comparing the printed text also checks member order, which matters because the type
            // is ordered_json.
            EXPECT_EQ(lido.dump(), esperado.dump()) << t;
        }
    }
}

TEST_F(ApiTest, ErrorMessageAsJson) {
    // toJson() reads the message itself as JSON. An object is returned, plain or empty text gives
    // an empty optional, and JSON that is not an object throws.
    ApiException json(QStringLiteral(R"({"campo":"x"})"));
    ASSERT_TRUE(json.toJson().has_value());
    EXPECT_EQ((*json.toJson())["campo"], "x");
    EXPECT_FALSE(ApiException(QStringLiteral("texto")).toJson().has_value());
    EXPECT_FALSE(ApiException().toJson().has_value());
    EXPECT_THROW(ApiException(QStringLiteral("[1]")).toJson(), AppException);
}

TEST_F(ApiTest, TransportFailures) {
    Api refused;
    refused.baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    auto e = catchAs<ApiException>([&] { refused.get("x"); });
    EXPECT_EQ(e.message(), "Não foi possível se comunicar com o servidor.");
    // A refused connection carries curl's own code 7, while the network errors further down carry
    // the system's error number.
    EXPECT_EQ(e.code(), 7);

    Api::GetOptions quick;
    quick.timeout = 300;
    auto started = std::chrono::steady_clock::now();
    auto timeout = catchAs<ApiException>([&] { api.get("slow", quick); });
    EXPECT_EQ(timeout.message(), "Tempo limite de requisição expirado.");
    EXPECT_FALSE(timeout.code().has_value());
    // The route answers after 1500 ms, so finishing under 1450 ms shows that the client gave up
    // and did not wait for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1450));

    using K = kordan::TransportError::Kind;
    // throwable() always ends in an exception here and is called directly, as a failed name lookup
    // or an unreachable network cannot be staged on the loopback address. The four values are
    // kind, curl code, system error and a text.
    auto notFound = catchAs<ApiException>([] { Api::throwable(kordan::TransportError(K::Resolve, 6, 0, "x")); });
    // A failed lookup is reported as 11001, not as curl's 6.
    EXPECT_EQ(notFound.code(), 11001);
    auto offline = catchAs<ApiException>([] { Api::throwable(kordan::TransportError(K::Connect, 7, 101, "x")); });
    EXPECT_EQ(offline.message(), "Conexão com a internet indisponível.");
    EXPECT_EQ(offline.code(), 101);
    auto other = catchAs<ApiException>([] { Api::throwable(kordan::TransportError(K::Connect, 7, 113, "x", "No route to host")); });
    EXPECT_EQ(other.code(), 113);
    EXPECT_EQ(other.message(), "Não foi possível se comunicar com o servidor: o servidor está fora de alcance na rede.");
    // The system's English wording goes to detalhe(), while message() stays in Portuguese.
    EXPECT_EQ(other.detalhe(), "No route to host");
}

// Every failure of a call reads in Portuguese; the server's and the
// transport's own words (the status phrase, curl's text) are kept for the
// log only. Each also says whether the server may hold what was sent: a
// refusal or a call that never left does not; a lost answer, a cut
// connection, a passed time limit or a failure on the server's side may.
TEST_F(ApiTest, EveryFailureReadsInPortugueseWithItsOwnWordsForTheLog) {
    fake.Post("/api/v1/cortada", [](const httplib::Request &, httplib::Response &res) {
        // Declares more than it sends, then the connection goes.
        res.set_content_provider(100000, "application/json", [](size_t, size_t, httplib::DataSink &sink) {
            // Sends 5 of the 100000 announced bytes; returning false then drops the connection, so
            // curl reports a partial transfer.
            sink.write("[{\"a\"", 5);
            return false;
        });
    });
    fake.Post("/api/v1/lenta", [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("{}", "application/json");
    });
    // A server that takes the connection and closes it without a word.
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks one; getsockname() below stores it in `end`
    // for the base address of semResposta.
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr *>(&end), sizeof end), 0);
    socklen_t tam = sizeof end;
    ::getsockname(mudo, reinterpret_cast<sockaddr *>(&end), &tam);
    ::listen(mudo, 4);
    // Accepts one connection only, the one made by the "no answer at all" case.
    std::thread fechar([mudo] {
        const int c = ::accept(mudo, nullptr, nullptr);
        if (c >= 0) {
            // The request is read before closing because closing a socket with unread data resets
            // the connection, which curl reports differently from the empty reply expected here.
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0);
            ::close(c);
        }
    });
    // Building it sets TLS_CA_BUNDLE to its own CA, so its certificate is accepted until the last
    // case clears the setting.
    FakeHttps https;
    https.server->Get("/x", [](const httplib::Request &, httplib::Response &res) { res.set_content("{}", "application/json"); });
    https.server->start();

    Api recusada;
    recusada.baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    Api semResposta;
    semResposta.baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(ntohs(end.sin_port));
    Api segura;
    segura.baseUrl = https.base();
    // Posts to the status route with the reply body and content type that the case wants back.
    const auto postar = [this](int status, const std::string &corpo, const std::string &tipo = "application/json") {
        Api::PostOptions o;
        o.headers = Json{{"X-Body", corpo}, {"X-Type", tipo}};
        api.post(QStringLiteral("status/%1").arg(status), Json::object(), o);
    };
    // One failure with everything it must report. podeTerGravado says whether the server may
    // already hold the data, podeAindaGravar whether it may still come to store it after the call
    // has failed.
    struct Caso {
        const char *nome;
        std::function<void()> chamada;
        QString texto;
        std::optional<int> code;
        const char *palavrasDoServidor;  // in the detail, never in the text
        bool podeTerGravado;
        bool podeAindaGravar;
    };
    // Each arg() call fills the lowest marker left, so the code goes in first and then the
    // explanation. The first text is for the 4xx replies and the second for the 5xx ones.
    const QString rec = QStringLiteral("O servidor recusou a requisição (código %1: %2).");
    const QString fal = QStringLiteral("O servidor falhou ao atender a requisição (código %1: %2). Tente novamente em instantes.");
    // In this table the 4xx replies, the refused connection and the rejected certificate leave
    // nothing stored. Both flags are true when the work may still be going on: 503, 504, a missing
    // or cut answer, a passed time limit. For 500, 501 and 201 the server has finished, so only
    // the first is true. "onnect" leaves out the first letter so that either case matches.
    const std::vector<Caso> casos = {
        {"400 page", [&] { postar(400, "<html>Bad gateway config</html>", "text/html"); }, rec.arg(400).arg("requisição inválida"), 400,
         "Bad Request", false, false},
        {"405", [&] { postar(405, ""); }, rec.arg(405).arg("operação não aceita pelo servidor"), 405, "Method Not Allowed", false, false},
        {"408", [&] { postar(408, ""); }, rec.arg(408).arg("o servidor deixou de esperar pela requisição"), 408, "Request Timeout", false,
         false},
        {"409 untitled", [&] { postar(409, "{}"); }, rec.arg(409).arg("conflito com os dados do servidor"), 409, "Conflict", false, false},
        {"413", [&] { postar(413, ""); }, rec.arg(413).arg("os dados enviados excedem o tamanho aceito"), 413, "Payload Too Large", false,
         false},
        {"429", [&] { postar(429, ""); }, rec.arg(429).arg("requisições demais em pouco tempo"), 429, "Too Many Requests", false, false},
        {"500", [&] { postar(500, ""); }, fal.arg(500).arg("erro interno do servidor"), 500, "Internal Server Error", true, false},
        {"501", [&] { postar(501, ""); }, fal.arg(501).arg("operação não oferecida pelo servidor"), 501, "Not Implemented", true, false},
        {"503", [&] { postar(503, ""); }, fal.arg(503).arg("serviço indisponível no momento"), 503, "Service Unavailable", true, true},
        {"504", [&] { postar(504, ""); }, fal.arg(504).arg("o servidor não respondeu a tempo"), 504, "Gateway Timeout", true, true},
        {"201", [&] { postar(201, "{}"); }, QStringLiteral("Resposta inesperada do servidor (código 201)."), std::nullopt, "Created", true,
         false},
        {"refused", [&] { recusada.post("x"); }, QStringLiteral("Não foi possível se comunicar com o servidor."), 7, "onnect", false,
         false},
        {"no answer at all", [&] { semResposta.post("x", Json::object()); },
         QStringLiteral("O servidor encerrou a conexão sem responder."), std::nullopt, "curl 52", true, true},
        {"cut mid-answer", [&] { api.post("cortada", Json::object()); },
         QStringLiteral("A conexão com o servidor foi interrompida antes do fim da resposta."), std::nullopt, "curl 18", true, true},
        {"time limit", [&] {
             Api::PostOptions o;
             o.timeout = 300;
             api.post("lenta", Json::object(), o);
         }, QStringLiteral("Tempo limite de requisição expirado."), std::nullopt, "(curl ", true, true},
        {"untrusted certificate", [&] {
             // Clearing the setting leaves the server running but its CA unknown, so the handshake
             // fails and no request is sent. It is the last case because the change stays in
             // force.
             os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", std::nullopt);
             segura.get("x");
         }, QStringLiteral("Falha na conexão segura com o servidor: o certificado do servidor não foi aceito."), std::nullopt, "curl 60",
         false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The exception is caught by reference here, not through catchAs(), so both functions
        // below see its real type and not a copy cut down to ApiException.
        try {
            c.chamada();
            ADD_FAILURE() << "nothing thrown";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.message(), c.texto);
            EXPECT_EQ(e.code(), c.code);
            EXPECT_TRUE(e.detalhe().contains(QString::fromUtf8(c.palavrasDoServidor))) << e.detalhe().toStdString();
            // The same words must be missing from the message, or the user would read the server's
            // English phrase.
            EXPECT_FALSE(e.message().contains(QString::fromUtf8(c.palavrasDoServidor)));
            EXPECT_EQ(podeTerGravado(e), c.podeTerGravado);
            EXPECT_EQ(podeAindaGravar(e), c.podeAindaGravar);
        }
    }
    // Returns once the thread has served its connection; the listening socket is closed only after
    // that.
    fechar.join();
    ::close(mudo);
}

TEST_F(ApiTest, HeadersAuthenticationAndQuery) {
    api.keyName = "Chave";
    api.keyValue = "k123";
    api.bearerToken = "tok";
    // A number is sent as its text, even when it is 0, and a null entry is left out of the
    // headers.
    Api::setDeviceInfoProvider([] { return Json{{"appVersion", "16.4.0"}, {"regimeTributario", 0}, {"model", nullptr}}; });

    Api::GetOptions query;
    query.queryParameters = Json{{"a", "1 2"}, {"b", 3}};
    // The exception is expected and beside the point: the route is a cheap way to get the request
    // recorded, and the checks read that record.
    EXPECT_THROW(api.get("status/204", query), NoContentException);
    auto r = fake.requests().back();
    EXPECT_EQ(r.header("appVersion"), "16.4.0");
    EXPECT_EQ(r.header("regimeTributario"), "0");
    EXPECT_FALSE(r.hasHeader("model"));
    EXPECT_EQ(r.header("Chave"), "k123");
    EXPECT_EQ(r.header("Authorization"), "Bearer tok");
    EXPECT_EQ(r.query, "a=1 2&b=3");

    Api::GetOptions own;
    // An Authorization header from the caller wins over the bearer token.
    own.headersParams = Json{{"Authorization", "Basic x"}};
    EXPECT_THROW(api.get("status/204", own), NoContentException);
    r = fake.requests().back();
    EXPECT_EQ(r.header("Authorization"), "Basic x");
    EXPECT_FALSE(r.hasHeader("appVersion"));  // caller headers replace the device headers

    Api::GetOptions noAuth;
    // Turns off the key header and the bearer token only; the device headers are still sent.
    noAuth.withAuthentication = false;
    EXPECT_THROW(api.get("status/204", noAuth), NoContentException);
    r = fake.requests().back();
    EXPECT_FALSE(r.hasHeader("Chave"));
    EXPECT_FALSE(r.hasHeader("Authorization"));
    EXPECT_EQ(r.header("appVersion"), "16.4.0");

    // Query parameters of a POST travel inside the body.
    Api::PostOptions post;
    post.queryParameters = Json{{"appName", "Zantrel"}};
    Json answer = api.post("echo", Json{{"x", 1}}, post);
    // The entry is added after the body's own members, under "queryParameters", and the URL keeps
    // no query.
    EXPECT_EQ(answer.dump(), R"({"x":1,"queryParameters":{"appName":"Zantrel"}})");
    EXPECT_EQ(fake.requests().back().query, "");
    EXPECT_EQ(fake.requests().back().header("Content-Type"), "application/json");

    // A failed device-information load fails every request.
    Api::setDeviceInfoProvider([]() -> Json { throw AppException("Serial do dispositivo não gerado"); });
    // The provider's exception reaches the caller as an AppException; the request does not go out
    // without its headers.
    EXPECT_THROW(api.get("status/200"), AppException);
}

TEST(Connectivity, ProbesInOrderAndNeverThrows) {
    using namespace std::chrono;
    // Order matters: hosts are tried from left to right until one answers.
    os::InstallationSettings::setForTesting("CONNECTIVITY_PROBE_HOSTS", QStringLiteral("a.test,b.test,c.test"));
    std::vector<std::pair<QString, long>> asked;
    ConnectivityUtils::setResolverForTesting([&](const QString &h, milliseconds t) -> bool {
        asked.emplace_back(h, long(t.count()));
        // The first two hosts time out, which moves the probe on to the next. The first host gets
        // 10 seconds and the later ones 5 each.
        if (h != "c.test") throw ResolveTimeout();
        return true;
    });
    EXPECT_TRUE(ConnectivityUtils::isOnline());
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(QString("a.test"), 10000L));
    EXPECT_EQ(asked[1], std::make_pair(QString("b.test"), 5000L));
    EXPECT_EQ(asked[2], std::make_pair(QString("c.test"), 5000L));

    asked.clear();
    ConnectivityUtils::setResolverForTesting([&](const QString &h, milliseconds t) -> bool {
        asked.emplace_back(h, long(t.count()));
        // Any other failure ends the probe at the first host and counts as offline; isOnline()
        // returns false and lets no exception out.
        throw std::runtime_error("falha de socket");
    });
    EXPECT_FALSE(ConnectivityUtils::isOnline());
    EXPECT_EQ(asked.size(), 1u);  // only a time-out tries the next host
    // An empty optional takes the test resolver away; the forced state below is undone in the same
    // way, so later tests see the normal behaviour.
    ConnectivityUtils::setResolverForTesting(std::nullopt);
    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_FALSE(ConnectivityUtils::isOnline());
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    // The text passed in does not show up in the message, which is fixed.
    EXPECT_EQ(ConnectionException("qualquer").message(), "Sem comunicação com a internet.");
}

// HTTPS against a test CA made with the openssl command line; trusted through
// the installation setting, never by switching verification off.
TEST(ApiTls, TrustsOnlyTheConfiguredCa) {
    QTemporaryDir dir;
    auto run = [&](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start("openssl", args);
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
         "-subj", "/CN=Zantrel Test CA"});
    run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"});
    QFile ext(dir.filePath("ext.cnf"));
    ASSERT_TRUE(ext.open(QIODevice::WriteOnly));
    // The address in the URL is an IP, which is matched against subjectAltName.
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out", "srv.pem",
         "-days", "2", "-extfile", "ext.cnf"});

    auto server = std::make_unique<httplib::SSLServer>(dir.filePath("srv.pem").toStdString().c_str(),
                                                       dir.filePath("srv.key").toStdString().c_str());
    // Checks that certificate and key were loaded, before the pointer is moved into the fake and
    // can no longer be used here.
    ASSERT_TRUE(server->is_valid());
    FakeHttpServer fake(std::move(server));
    fake.Get("/ok", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"ok":true})", "application/json");
    });
    fake.start();
    Api api;
    api.baseUrl = fake.base("https");

    // Starts from no configured CA, so that the refusal below does not depend on an earlier test.
    os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", std::nullopt);
    EXPECT_THROW(api.get("ok"), ApiException);  // unknown CA: refused
    os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", dir.filePath("ca.pem"));
    // The same Api object now succeeds, so the setting takes effect on a later call and is not
    // fixed when the object is built.
    EXPECT_EQ(api.get("ok"), (Json{{"ok", true}}));
    os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", std::nullopt);
}

namespace {

// A value made only of dots would read as "this folder" or "the folder
// above" and the request would reach another address.
TEST(ApiSegmento, DotsAloneStayInTheirSegment) {
    // Only "." and ".." have a meaning as path segments, so only they get their dots escaped.
    // "..." and "7.89" stay readable, and in "../x" the escaped slash already keeps the dots from
    // standing alone.
    const struct {
        const char *valor, *segmento;
    } casos[] = {{".", "%2E"}, {"..", "%2E%2E"}, {"...", "..."}, {"7.89", "7.89"}, {"../x", "..%2Fx"}};
    for (const auto &c : casos) EXPECT_EQ(Api::encodeSegment(QString::fromUtf8(c.valor)), QString::fromUtf8(c.segmento)) << c.valor;

    FakeHttpServer fake;
    // The handler writes alvo on the server's thread while the test reads it on its own, so both
    // take this mutex.
    std::mutex m;
    std::string alvo;
    // Matches any path, so a request that went to the wrong address is still captured and shows up
    // in the comparison.
    fake.Get(".*", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m);
        // target is the path as it was sent; path is already decoded and would show ".." in either
        // case.
        alvo = req.target;
        res.set_content("{}", "application/json");
    });
    fake.start();
    Api api;
    api.baseUrl = fake.base() + "api";
    api.version = 1;
    // Unescaped, ".." would cancel "SP" and the request would go to /api/v1/produtos/consulta/
    // instead.
    api.get(QStringLiteral("produtos/consulta/SP/") + Api::encodeSegment(QStringLiteral("..")));
    std::lock_guard lock(m);
    EXPECT_EQ(alvo, "/api/v1/produtos/consulta/SP/%2E%2E");
}

}  // namespace

// A blocking network call made while the screen's thread delivers an event
// (what every page handler is) stops the program there, naming the call
// without its query: an HTTP request, the internet check's name lookups, a
// network printer's connection. The same call from a worker, or from a
// test's own body, goes out.
#include "libs/drovik/src/network/printer_network.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/async/fora_da_ui.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/tcp_printer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

namespace {

class ForaDaTela : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Get("/ping", [](const httplib::Request &, httplib::Response &res) { res.set_content("pong", "text/plain"); });
        fake.start();
    }
    kordan::HttpRequest pedido(const std::string &query = {}) {
        kordan::HttpRequest r;
        r.url = fake.base().toStdString() + "ping" + query;
        r.timeoutMs = 5000;
        return r;
    }
    // Runs f as a page handler runs: inside an event the application delivers.
    static void numEvento(const std::function<void()> &f) {
        QEventLoop loop;
        QTimer::singleShot(0, qApp, [&] {
            f();
            loop.quit();
        });
        loop.exec();
    }
    FakeHttpServer fake;
};

}  // namespace

TEST_F(ForaDaTela, CallsOffTheScreenGoOut) {
    ASSERT_TRUE(async::verificacaoForaDaTelaAtiva()) << "test runs carry ZANTREL_TEST=1";
    // The test's own body: no event is being delivered.
    EXPECT_FALSE(async::naThreadDaTela());
    EXPECT_EQ(kordan::HttpClient::perform(pedido()).body, "pong");
    // A worker started from a handler.
    std::string doWorker;
    numEvento([&] {
        EXPECT_TRUE(async::naThreadDaTela());
        auto feito = std::async(std::launch::async, [&] {
            EXPECT_FALSE(async::naThreadDaTela());
            return kordan::HttpClient::perform(pedido()).body;
        });
        doWorker = feito.get();
    });
    EXPECT_EQ(doWorker, "pong");
}

TEST_F(ForaDaTela, TheInternetCheckAndAPrintersSocketGoOutFromAWorker) {
    // The check stood in for, as the callers' tests do: the stand-in answers
    // where the lookups would.
    ConnectivityUtils::setOnlineForTesting(true);
    TcpPrinter impressora;
    numEvento([&] {
        auto feito = std::async(std::launch::async, [&] {
            const bool online = ConnectivityUtils::isOnline();
            auto socket = newTcpPrinterSocket();
            socket->connect(QStringLiteral("127.0.0.1"), quint16(impressora.port()), 5000);
            socket->write("cupom");
            socket->close();
            return online;
        });
        EXPECT_TRUE(feito.get());
    });
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    const auto jobs = impressora.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front(), QByteArray("cupom"));
}

TEST_F(ForaDaTela, CallFromAHandlerStopsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The name stops before the query, where keys travel.
    // (The child run has its own server, on its own port.)
    EXPECT_DEATH(numEvento([&] { kordan::HttpClient::perform(pedido("?token=segredo")); }),
                 "Chamada de rede na thread da tela: GET http://127\\.0\\.0\\.1:[0-9]+/ping\\. Rode-a num worker");
}

TEST_F(ForaDaTela, LookupsAndPrinterSocketsFromAHandlerStopNamingThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char *oQue;
        std::function<void()> chamada;
        const char *nome;
    } casos[] = {
        // Stood in for or not, the check is refused where the lookups would run.
        {"the internet check", [] {
             os::InstallationSettings::setForTesting(QStringLiteral("CONNECTIVITY_PROBE_HOSTS"), QStringLiteral("a.example,b.example"));
             ConnectivityUtils::setOnlineForTesting(true);
             ConnectivityUtils::isOnline();
         }, "DNS a\\.example,b\\.example"},
        {"a printer's socket", [] { newTcpPrinterSocket()->connect(QStringLiteral("192.0.2.7"), 9100, 8000); },
         "TCP 192\\.0\\.2\\.7:9100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oQue);
        EXPECT_DEATH(numEvento(c.chamada), std::string("Chamada de rede na thread da tela: ") + c.nome + "\\. Rode-a num worker");
    }
}

// The shipped program (no ZANTREL_TEST) lets the call go on and writes its
// name once: the same call site again, or the same path with other ids, adds
// nothing; another call is written once of its own.
TEST_F(ForaDaTela, TheShippedProgramWritesEachCallOnceAndGoesOn) {
    qputenv("ZANTREL_TEST", "0");
    QStringList escritos;
    async::registrarChamadasNaTela([&](const QString &t) { escritos << t; });
    TcpPrinter impressora;
    std::string resposta;
    numEvento([&] {
        for (int i = 0; i < 3; ++i) resposta = kordan::HttpClient::perform(pedido("?i=" + std::to_string(i))).body;
        async::exigirForaDaTela(QStringLiteral("GET https://nuvem/v1/vendas/8f3a-11ee/itens"));
        async::exigirForaDaTela(QStringLiteral("GET https://nuvem/v1/vendas/9c1b-22ff/itens"));
        auto socket = newTcpPrinterSocket();
        socket->connect(QStringLiteral("127.0.0.1"), quint16(impressora.port()), 5000);
        socket->close();
    });
    qputenv("ZANTREL_TEST", "1");
    async::registrarChamadasNaTela(nullptr);
    EXPECT_EQ(resposta, "pong");
    ASSERT_EQ(escritos.size(), 3) << escritos.join(u'\n').toStdString();
    EXPECT_TRUE(escritos[0].startsWith(QStringLiteral("Chamada de rede na thread da tela: GET http://127.0.0.1:"))) << escritos[0].toStdString();
    EXPECT_FALSE(escritos[0].contains(QStringLiteral("i=")));
    EXPECT_TRUE(escritos[1].contains(QStringLiteral("GET https://nuvem/v1/vendas/8f3a-11ee/itens")));
    EXPECT_TRUE(escritos[2].contains(QStringLiteral("TCP 127.0.0.1:%1").arg(impressora.port())));
}

TEST(ChamadaSemIds, PathSegmentsWithDigitsCountAsOne) {
    const struct {
        const char *chamada, *forma;
    } casos[] = {
        {"GET https://h.example/v1/vendas/123", "GET https://h.example/*/vendas/*"},
        {"PATCH https://h.example:8443/vendas/8f3a-11ee/itens", "PATCH https://h.example:8443/vendas/*/itens"},
        {"GET https://h.example", "GET https://h.example"},
        {"TCP 192.168.0.10:9100", "TCP 192.168.0.10:9100"},
        {"DNS a.example,b.example", "DNS a.example,b.example"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(async::chamadaSemIds(QString::fromUtf8(c.chamada)), QString::fromUtf8(c.forma)) << c.chamada;
}

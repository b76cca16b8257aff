// The hub client against a local WebSocket hub that sends hostile frames:
// every bad message is reported and skipped, the next one is still read, and
// text that never meets its separator drops the connection, which reopens.
#include "platform/async/error_zone.h"
#include "tests/platform/zone_recorder.h"
#include "platform/hub/hub_connection.h"
#include "platform/json/json_depth.h"

#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Ends each frame. The hub's text is a stream of frames, so one WebSocket message may hold two of
// them or just a piece of one.
const QChar kRs(0x1e);

// Answers the handshake of every connection; `cliente` is the latest one.
class LocalHub {
public:
    LocalHub() : server_(QStringLiteral("hub"), QWebSocketServer::NonSecureMode) {
        // No port is given, so the system picks a free one and url() must read it back after this
        // call.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket *s = server_.nextPendingConnection()) {
                sockets_.emplace_back(s);
                QObject::connect(s, &QWebSocket::textMessageReceived, [this, s](const QString &t) {
                    // Connections are counted here, not when the socket opens, so `conexoes` is
                    // the number of handshakes answered.
                    if (t.contains(QLatin1String("\"protocol\""))) {
                        s->sendTextMessage(QStringLiteral("{}") + kRs);
                        cliente = s;
                        ++conexoes;
                    }
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/hub").arg(server_.serverPort())); }
    // Sends the text as it is, without a separator, so the caller decides where a frame ends.
    // Needs a finished handshake, since `cliente` is null until then.
    void enviar(const QString &texto) { cliente->sendTextMessage(texto); }

    QWebSocket *cliente = nullptr;
    int conexoes = 0;

private:
    QWebSocketServer server_;
    // Keeps dropped sockets too, so an old `cliente` pointer can still be compared with the new
    // one. Declared after `server_`, the sockets are destroyed before the server that is their Qt
    // parent, which avoids a double delete.
    std::vector<std::unique_ptr<QWebSocket>> sockets_;
};

// Nothing is escaped, so both texts must be free of quotes and backslashes.
QString evento(const QString &target, const QString &argumento) {
    return QStringLiteral(R"({"type":1,"target":"%1","arguments":["%2"]})").arg(target, argumento) + kRs;
}

// aninhado(3) gives [[[]]], three levels deep.
QString aninhado(int niveis) { return QString(niveis, QLatin1Char('[')) + QString(niveis, QLatin1Char(']')); }

// The connection is declared after the hub and the zone, so it is destroyed before them.
struct Fixture {
    LocalHub hub;
    ZoneRecorder zona;
    std::unique_ptr<hub::HubConnection> conexao;
    QStringList recebidos;

    explicit Fixture(qsizetype maxReceiveBytes = 1024 * 1024) {
        hub::HubOptions o;
        o.url = hub.url();
        o.skipNegotiation = true;
        o.reconnectDelays = {std::chrono::milliseconds(0)};
        o.maxReceiveBytes = maxReceiveBytes;
        conexao = std::make_unique<hub::HubConnection>(o);
        conexao->on(QStringLiteral("Evento"), [this](const hub::HubConnection::Json &args) {
            recebidos << QString::fromStdString(args.at(0).get<std::string>());
        });
        conexao->on(QStringLiteral("Falha"), [](const hub::HubConnection::Json &) { throw std::runtime_error("handler falhou"); });
        conexao->start();
        // Server and client share this thread, and the wait runs the event loop both need. A
        // constructor cannot use ASSERT, so tests go on after a failure here and check for
        // themselves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return conexao->state() == hub::HubConnection::State::Connected; }, 5000));
    }
};

}  // namespace

TEST(HubConnection, ABadMessageIsReportedAndTheNextOneIsRead) {
    struct Caso {
        const char *nome;
        QString frame;
        const char *erro;
    };
    const Caso casos[] = {
        {"tipo em texto", QStringLiteral(R"({"type":"1"})") + kRs, "Mensagem do hub ignorada"},
        {"id de conclusão numérico", QStringLiteral(R"({"type":3,"invocationId":5,"result":1})") + kRs, "Mensagem do hub ignorada"},
        {"não é JSON", QStringLiteral("{\"type\":1,") + kRs, "não é um objeto JSON"},
        {"uma lista", QStringLiteral("[1,2]") + kRs, "não é um objeto JSON"},
        {"argumentos 70.000 níveis abaixo",
         QStringLiteral(R"({"type":1,"target":"Evento","arguments":)") + aninhado(70000) + QStringLiteral("}") + kRs,
         "mais de 512 níveis"},
        {"resultado 70.000 níveis abaixo",
         QStringLiteral(R"({"type":3,"invocationId":"1","result":)") + aninhado(70000) + QStringLiteral("}") + kRs,
         "mais de 512 níveis"},
        {"manipulador que falha", evento(QStringLiteral("Falha"), QStringLiteral("x")), "handler falhou"},
    };
    // One fixture serves all cases, so a connection lost in any of them shows up in the final
    // count.
    Fixture f;
    ASSERT_TRUE(f.hub.cliente);
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        f.zona.errors.clear();
        // `recebidos` keeps growing across cases; without the number, an earlier text would
        // satisfy this case's wait.
        const QString depois = QStringLiteral("depois-%1").arg(++n);
        // In one WebSocket message and in two: the frame after the bad one is read either way.
        f.hub.enviar(c.frame + evento(QStringLiteral("Evento"), depois + QStringLiteral("a")));
        f.hub.enviar(c.frame);
        f.hub.enviar(evento(QStringLiteral("Evento"), depois + QStringLiteral("b")));
        // Messages keep their order on one connection, so once "b" is here "a" has had its turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.recebidos.contains(depois + QStringLiteral("b")); }, 5000));
        EXPECT_TRUE(f.recebidos.contains(depois + QStringLiteral("a")));
        EXPECT_EQ(f.conexao->state(), hub::HubConnection::State::Connected);
        // The bad frame went out twice, hence two reports. ASSERT also guards the index below.
        ASSERT_EQ(f.zona.errors.size(), 2);
        EXPECT_TRUE(f.zona.errors[0].contains(QString::fromUtf8(c.erro))) << f.zona.errors[0].toStdString();
    }
    EXPECT_EQ(f.hub.conexoes, 1);
}

// Nesting up to the limit is still a message.
TEST(HubConnection, ArgumentsNestedToTheLimitArrive) {
    Fixture f;
    // Starts as JSON null, which stands for "not arrived yet"; an arguments array is never null.
    hub::HubConnection::Json recebido;
    f.conexao->on(QStringLiteral("Fundo"), [&](const hub::HubConnection::Json &args) { recebido = args; });
    // The enclosing object is one level itself, so the array gets one less than the limit.
    f.hub.enviar(QStringLiteral(R"({"type":1,"target":"Fundo","arguments":)") + aninhado(kMaxJsonDepth - 1) +
                 QStringLiteral("}") + kRs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recebido.is_null(); }, 5000));
    EXPECT_TRUE(f.zona.errors.isEmpty());
}

TEST(HubConnection, TextWithoutSeparatorPastTheCapReopensTheConnection) {
    struct Caso {
        const char *nome;
        int pedacos;
        int tamanho;
    };
    // Against a cap of 65536 bytes, each small piece is 15 + 8192 = 8207 bytes: seven make 57449,
    // and the eighth passes the cap with 65656. The large one passes it alone.
    const Caso casos[] = {{"muitas mensagens pequenas", 20, 8 * 1024}, {"uma mensagem grande", 1, 256 * 1024}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Fixture f(64 * 1024);
        ASSERT_EQ(f.hub.conexoes, 1);
        QWebSocket *primeiro = f.hub.cliente;
        // The event loop does not run between sends, so every piece goes to the first connection.
        for (int i = 0; i < c.pedacos; ++i) f.hub.enviar(QStringLiteral("{\"type\":1,\"x\":\"") + QString(c.tamanho, QLatin1Char('a')));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.hub.conexoes == 2; }, 5000));
        EXPECT_NE(f.hub.cliente, primeiro);
        // Twelve small pieces follow the one that passes the cap, 98484 bytes in all. They must
        // not cause a second report.
        ASSERT_EQ(f.zona.errors.size(), 1);
        EXPECT_EQ(f.zona.errors[0],
                  QStringLiteral("Mensagem do hub com mais de 65536 bytes sem separador; a conexão será reaberta."));
        // The hub counts the handshake before the client has read its answer, so the count alone
        // does not mean the client is connected.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.conexao->state() == hub::HubConnection::State::Connected; }, 5000));
        // The new connection starts clean: its first frame is read whole.
        f.hub.enviar(evento(QStringLiteral("Evento"), QStringLiteral("novo")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.recebidos.contains(QStringLiteral("novo")); }, 5000));
        EXPECT_EQ(f.recebidos, QStringList{QStringLiteral("novo")});
    }
}

/*
 * Requests are answered on the thread that made the hub, so nothing happens unless its event loop
 * is running. Each TCP connection is wrapped in TLS and its headers are parsed by pedido(): a
 * negotiation is answered by hand and closed, and any other request goes to ws_ for the WebSocket
 * upgrade. From then on receber() decrypts and records each invocation, completes it and calls
 * aoInvocar, where a test can schedule its events. Events go to the newest WebSocket client.
 */
#pragma once

// A local payment hub over TLS: answers the negotiation, upgrades to a
// WebSocket, speaks the JSON hub protocol, records every request and
// invocation (decrypted), and sends scripted events.

#include "app/modules/pagamento_integrado/hub/pagamento_hub_encryter_aes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

#include <optional>
#include <QWebSocketServer>

#include <functional>
#include <map>
#include <vector>

// A CA and a server certificate for 127.0.0.1, made with the openssl tool.
struct TestCa {
    QString caFile, certFile, keyFile;
    // Builds a self-signed CA, then a server key and request, then signs the request with the CA.
    // The file names are relative to `dir`, the working directory of each run, and start with
    // `nome`, so two authorities can share one directory. A non-zero exit code aborts the test
    // program.
    static TestCa criar(const QString &dir, const QString &nome) {
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(dir);
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(30000);
            if (p.exitCode() != 0) qFatal("openssl: %s", p.readAllStandardError().constData());
        };
        const QString ca = nome + QStringLiteral("_ca"), srv = nome + QStringLiteral("_srv");
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + ca, "-keyout", ca + ".key",
             "-out", ca + ".pem"});
        run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", srv + ".key", "-out", srv + ".csr"});
        QFile ext(dir + "/" + srv + ".ext");
        ext.open(QIODevice::WriteOnly);
        // The address has to be in the subjectAltName, where TLS clients look for an IP host. It
        // goes in through an extension file at signing time because the request itself carries
        // none.
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        run({"x509", "-req", "-in", srv + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key", "-CAcreateserial", "-days", "2",
             "-extfile", srv + ".ext", "-out", srv + ".pem"});
        return {dir + "/" + ca + ".pem", dir + "/" + srv + ".pem", dir + "/" + srv + ".key"};
    }
};

class FakeHub : public QTcpServer {
public:
    using Json = nlohmann::ordered_json;
    struct Pedido {
        QString linha;  // request line
        std::map<QString, QString> headers;
        qint64 ms;  // since the hub was made
    };
    struct Invocacao {
        QString metodo;
        Json registro;
    };

    // ws_ is non-secure and never listens: TLS ends in incomingConnection(), and ws_ gets sockets
    // that are already decrypted.
    FakeHub(const TestCa &ca, PagamentoHubEncryterAes aes) : aes_(std::move(aes)), ws_(QStringLiteral("hub"), QWebSocketServer::NonSecureMode) {
        QFile c(ca.certFile), k(ca.keyFile);
        c.open(QIODevice::ReadOnly);
        k.open(QIODevice::ReadOnly);
        cert_ = QSslCertificate(c.readAll());
        key_ = QSslKey(k.readAll(), QSsl::Rsa);
        listen(QHostAddress::LocalHost);
        relogio_.start();
        QObject::connect(&ws_, &QWebSocketServer::newConnection, this, [this] {
            while (auto *s = ws_.nextPendingConnection()) {
                // The server hands its sockets over unowned: they go with the hub.
                sockets_.emplace_back(s);
                // The newest client replaces the one before it as the target of events. Since
                // sockets_ never drops an entry, this pointer stays valid after the client
                // disconnects.
                cliente_ = s;
                QObject::connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString &t) { receber(s, t); });
            }
        });
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // Script: called after each invocation was completed.
    std::function<void(const Invocacao &)> aoInvocar;
    bool recusarNegociacao = false;
    // The completion of every invocation carries this error, as a SignalR
    // hub answers a method that failed on its side.
    std::optional<std::string> erroDaInvocacao;

    void emitir(const QString &evento, const Json &registro) { emitirTexto(evento, aes_.encryptJson(registro)); }
    // Sends `texto` as the event's only argument without encrypting it, which lets a test deliver
    // something the client can't decrypt. Before the first WebSocket is up the event is dropped.
    // The 0x1e character ends each message of the protocol, and the client needs it to find the
    // end of a frame.
    void emitirTexto(const QString &evento, const QString &texto) {
        if (!cliente_) return;
        Json m{{"type", 1}, {"target", evento.toStdString()}, {"arguments", Json::array({texto.toStdString()})}};
        cliente_->sendTextMessage(QString::fromStdString(m.dump()) + QChar(0x1e));
    }
    // The hub is the timer's context object, so events still pending when the hub is destroyed are
    // never sent. The record is copied now and encrypted when the timer fires.
    void emitirEm(int ms, const QString &evento, const Json &registro) {
        QTimer::singleShot(ms, this, [this, evento, registro] { emitir(evento, registro); });
    }
    // Aborts without a WebSocket close handshake, so the client sees a lost connection and not an
    // orderly end.
    void derrubar() {
        if (cliente_) cliente_->abort();
    }
    qint64 agora() const { return relogio_.elapsed(); }

    std::vector<Pedido> pedidos;
    std::vector<Invocacao> invocacoes;

protected:
    void incomingConnection(qintptr fd) override {
        // Taking the descriptor here keeps the connection out of QTcpServer's own pending queue.
        // Certificate and key must be set before the server handshake starts, and readyRead then
        // reports decrypted bytes.
        auto *s = new QSslSocket(this);
        s->setSocketDescriptor(fd);
        s->setLocalCertificate(cert_);
        s->setPrivateKey(key_);
        QObject::connect(s, &QSslSocket::readyRead, this, [this, s] { pedido(s); });
        QObject::connect(s, &QSslSocket::errorOccurred, s, [s] { s->deleteLater(); });
        s->startServerEncryption();
    }

private:
    void pedido(QSslSocket *s) {
        // Peeking leaves the bytes in the socket. If the headers are still incomplete, the next
        // readyRead parses again from the start, and an upgrade request is still there in full for
        // ws_ to read.
        const QByteArray dados = s->peek(s->bytesAvailable());
        const auto fim = dados.indexOf("\r\n\r\n");
        if (fim < 0) return;
        Pedido p;
        const auto linhas = dados.left(fim).split('\n');
        p.linha = QString::fromUtf8(linhas.value(0)).trimmed();
        for (int i = 1; i < linhas.size(); ++i) {
            const auto dp = linhas[i].indexOf(':');
            // Names are lower-cased because HTTP header names ignore case: "UserId: abc" is stored
            // as "userid" with "abc". Trimming also removes the carriage return left by the split
            // on line feeds, and a repeated header keeps its last value.
            if (dp > 0) p.headers[QString::fromUtf8(linhas[i].left(dp)).toLower()] = QString::fromUtf8(linhas[i].mid(dp + 1)).trimmed();
        }
        p.ms = agora();
        // Recorded before any answer is chosen, so refused negotiations count as requests too.
        pedidos.push_back(p);
        if (p.linha.startsWith(QLatin1String("POST")) && p.linha.contains(QLatin1String("/negotiate"))) {
            s->readAll();
            const QByteArray corpo =
                R"({"negotiateVersion":1,"connectionId":"c1","connectionToken":"t1","availableTransports":[{"transport":"WebSockets","transferFormats":["Text"]}]})";
            if (recusarNegociacao)
                s->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            else
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
            s->disconnectFromHost();
            return;
        }
        // From here on the socket carries WebSocket frames, which must not reach pedido() as if
        // they were HTTP.
        QObject::disconnect(s, &QSslSocket::readyRead, this, nullptr);
        ws_.handleConnection(s);
    }

    void receber(QWebSocket *s, const QString &texto) {
        // One WebSocket message may hold several protocol frames, each closed by 0x1e; the empty
        // piece after the last separator is skipped.
        for (const auto &frame : texto.split(QChar(0x1e), Qt::SkipEmptyParts)) {
            const Json m = Json::parse(frame.toStdString(), nullptr, false);
            // The protocol handshake is the frame that names a protocol, and an empty object
            // accepts it.
            if (m.contains("protocol")) {
                s->sendTextMessage(QStringLiteral("{}") + QChar(0x1e));
                continue;
            }
            // Only invocations (type 1) are handled; others, such as keep-alive pings, get no
            // reply.
            if (m.value("type", 0) != 1) continue;
            Invocacao inv{QString::fromStdString(m["target"].get<std::string>()),
                          aes_.decryptJson(QString::fromStdString(m["arguments"][0].get<std::string>()))};
            // Stored before the completion is sent, so a client that has its answer finds the
            // invocation already listed. aoInvocar runs last, also when the completion carried an
            // error.
            invocacoes.push_back(inv);
            Json done{{"type", 3}, {"invocationId", m["invocationId"]}};
            if (erroDaInvocacao) done["error"] = *erroDaInvocacao;
            else done["result"] = nullptr;
            s->sendTextMessage(QString::fromStdString(done.dump()) + QChar(0x1e));
            if (aoInvocar) aoInvocar(inv);
        }
    }

    PagamentoHubEncryterAes aes_;
    QWebSocketServer ws_;
    QSslCertificate cert_;
    QSslKey key_;
    QWebSocket *cliente_ = nullptr;
    // Declared after ws_, so the client sockets are destroyed before the server that produced
    // them.
    std::vector<std::unique_ptr<QWebSocket>> sockets_;
    QElapsedTimer relogio_;
};

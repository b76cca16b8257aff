#pragma once

// A client of a real-time message hub that speaks the SignalR JSON hub
// protocol over WebSocket: negotiation over HTTPS, handshake, invocations with
// completions, server-to-client calls, automatic reconnection. Lives on the UI
// thread; every answer arrives there.
//
// What the hub sends is outside input: each message is read on its own, and
// one that cannot be read (not JSON, nested deeper than kMaxJsonDepth, fields
// of the wrong type, a handler that throws) goes to the error zone and is
// skipped. Text waiting for its record separator is capped: past the cap the
// connection is dropped and, when reconnection is on, opened again.

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QNetworkAccessManager;
class QWebSocket;

namespace hub {

// A failure of the hub client or an error answered by the hub; `what()` is UTF-8.
// message: what a person reads (Portuguese); detalhe: the network layer's
// own words, for the log only.
class HubException : public std::runtime_error {
public:
    explicit HubException(const QString &message, QString detalhe = {})
        : std::runtime_error(message.toStdString()), message_(message), detalhe_(std::move(detalhe)) {}
    const QString &message() const { return message_; }
    const QString &detalhe() const { return detalhe_; }

private:
    QString message_;
    QString detalhe_;
};

struct HubOptions {
    QUrl url;  // the hub's address (https or http)
    // Sent with every request, the negotiation included.
    QList<QPair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds httpTimeout{2000};
    bool skipNegotiation = false;
    // Waits before each reconnection attempt; empty: no automatic reconnection.
    std::vector<std::chrono::milliseconds> reconnectDelays;
    // Extra certificate authorities (PEM file) trusted besides the system's.
    QString caBundleFile;
    // Most text held while a message waits for its separator (and the largest
    // WebSocket message taken at all).
    qsizetype maxReceiveBytes = 1024 * 1024;
};

class HubConnection : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected, Reconnecting };
    using Json = nlohmann::json;

    explicit HubConnection(HubOptions options, QObject *parent = nullptr);
    ~HubConnection() override;

    State state() const { return state_; }
    // Negotiates, opens the socket and completes the handshake.
    QFuture<void> start();
    // Closes the connection; the close handlers run once it is closed.
    void stop();
    // Calls a hub method; answers its result once the hub completes it.
    QFuture<Json> invoke(const QString &method, const Json &arguments);
    // Handler of a server-to-client call; receives the call's argument list.
    void on(const QString &target, std::function<void(const Json &arguments)> handler);
    // Called whenever the connection ends for good (stopped, or reconnection gave up).
    void onClose(std::function<void()> handler);

private:
    struct Pendente;
    void connectOnce(std::function<void(std::optional<QString> erro)> done);
    void openSocket(const QUrl &wsUrl, std::function<void(std::optional<QString>)> done);
    void handleText(const QString &text);
    void handleMessage(const QString &frame);
    void excessoRecebido();
    void handleDisconnected();
    void reconnect(size_t attempt);
    void closed();
    void failPending(const QString &message);
    void send(const Json &message);

    HubOptions options_;
    State state_ = State::Disconnected;
    QNetworkAccessManager *network_ = nullptr;
    QWebSocket *socket_ = nullptr;
    bool stopping_ = false;
    bool handshakeDone_ = false;
    std::function<void(std::optional<QString>)> handshake_;
    // The network layer's words for the failure being told, for the log.
    QString detalheFalha_;
    std::map<QString, std::function<void(const Json &)>> handlers_;
    std::vector<std::function<void()>> closeHandlers_;
    std::map<QString, std::shared_ptr<Pendente>> pending_;
    qint64 nextId_ = 0;
    QString buffer_;
};

}  // namespace hub

/*
 * Keeps a hub session over one WebSocket at a time and pairs answers with calls. start() and
 * reconnect() both go through connectOnce(), which negotiates unless told not to, and then
 * openSocket(); the outcome comes back through the callback held in handshake_. Incoming text goes
 * from handleText(), which cuts it into frames, to handleMessage(), which calls a handler or
 * completes an entry of pending_. A lost socket reaches handleDisconnected(), which fails the
 * pending calls and then reconnects or closes. state_ decides which requests are accepted, and
 * stopping_ ends attempts still under way.
 */
#include "platform/hub/hub_connection.h"

#include "platform/async/error_zone.h"
#include "platform/json/json_depth.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

namespace hub {

namespace {

// What a failed request to the hub means, for a person.
QString motivoDaRede(const QNetworkReply *reply) {
    // The status is 0 when no HTTP answer came, so the choice falls to the network error below. A
    // 503 reads as a server failure, a 404 as a refusal.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        return status >= 500 ? QStringLiteral("o servidor falhou ao atender (código %1)").arg(status)
                             : QStringLiteral("o servidor recusou a conexão (código %1)").arg(status);
    }
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("o servidor não aceitou a conexão");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("o endereço do servidor não foi encontrado");
    case QNetworkReply::TimeoutError:
    // The transfer timeout aborts the reply, which Qt reports as a cancellation, so both share one
    // wording.
    case QNetworkReply::OperationCanceledError: return QStringLiteral("o servidor não respondeu a tempo");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("o servidor encerrou a conexão");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("a conexão segura com o servidor falhou");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return QStringLiteral("sem conexão com a rede");
    default: return QStringLiteral("a comunicação com o servidor falhou");
    }
}

}  // namespace

namespace {

constexpr QChar kSeparador(0x1e);

QSslConfiguration tlsConfig(const QString &caFile) {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.isEmpty()) {
        QFile f(caFile);
        // A file that cannot be opened adds nothing; verification then relies on the default
        // authorities alone.
        if (f.open(QIODevice::ReadOnly)) c.addCaCertificates(QSslCertificate::fromData(f.readAll(), QSsl::Pem));
    }
    return c;
}

}  // namespace

// Held through a shared pointer because QPromise cannot be copied and the entry leaves pending_
// before it is completed.
struct HubConnection::Pendente {
    QPromise<Json> promise;
};

HubConnection::HubConnection(HubOptions options, QObject *parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {}

HubConnection::~HubConnection() {
    stopping_ = true;
    failPending(QStringLiteral("Conexão encerrada."));
    if (socket_) {
        // Cut off first: abort() can emit disconnected, which could run the close handlers on an
        // object being destroyed.
        socket_->disconnect(this);
        socket_->abort();
    }
}

void HubConnection::on(const QString &target, std::function<void(const Json &)> handler) {
    // Lower case here and in handleMessage() makes names match whatever their case; a second
    // handler for a name replaces the first.
    handlers_[target.toLower()] = std::move(handler);
}

void HubConnection::onClose(std::function<void()> handler) { closeHandlers_.push_back(std::move(handler)); }

QFuture<void> HubConnection::start() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    if (state_ != State::Disconnected) {
        promise->setException(std::make_exception_ptr(HubException(QStringLiteral("A conexão já foi iniciada."))));
        promise->finish();
        return future;
    }
    stopping_ = false;
    state_ = State::Connecting;
    connectOnce([this, promise](std::optional<QString> erro) {
        if (erro) {
            state_ = State::Disconnected;
            // Taken out and emptied, so a later failure does not carry this one's detail.
            promise->setException(std::make_exception_ptr(HubException(*erro, std::exchange(detalheFalha_, {}))));
        } else {
            state_ = State::Connected;
        }
        promise->finish();
    });
    return future;
}

// Makes one attempt; the caller decides about retries. http becomes ws and other schemes wss; a
// path of /hub negotiates at /hub/negotiate.
void HubConnection::connectOnce(std::function<void(std::optional<QString>)> done) {
    QUrl wsUrl = options_.url;
    wsUrl.setScheme(options_.url.scheme() == QLatin1String("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
    if (options_.skipNegotiation) {
        openSocket(wsUrl, std::move(done));
        return;
    }
    QUrl negotiate = options_.url;
    negotiate.setPath(negotiate.path() + QStringLiteral("/negotiate"));
    negotiate.setQuery(QStringLiteral("negotiateVersion=1"));
    QNetworkRequest request(negotiate);
    for (const auto &[k, v] : options_.headers) request.setRawHeader(k, v);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    request.setTransferTimeout(static_cast<int>(options_.httpTimeout.count()));
    request.setSslConfiguration(tlsConfig(options_.caBundleFile));
    QNetworkReply *reply = network_->post(request, QByteArray());
    connect(reply, &QNetworkReply::finished, this, [this, reply, wsUrl, done = std::move(done)]() mutable {
        // Deferred because this runs inside the reply's own signal; placed first to cover every
        // return below.
        reply->deleteLater();
        // stop() has no open socket to close during negotiation; this check is what ends the
        // attempt.
        if (stopping_) return done(QStringLiteral("Conexão encerrada."));
        if (reply->error() != QNetworkReply::NoError) {
            detalheFalha_ = reply->errorString();
            return done(QStringLiteral("Falha na negociação com o hub: %1").arg(motivoDaRede(reply)));
        }
        const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        if (!answer.is_object()) return done(QStringLiteral("Resposta de negociação inválida."));
        if (answer.contains("error") && answer["error"].is_string())
            return done(QString::fromStdString(answer["error"].get<std::string>()));
        // Version 1 answers carry a connectionToken, which the socket must present as id; older
        // ones have just connectionId.
        const char *chave = answer.contains("connectionToken") ? "connectionToken" : "connectionId";
        if (!answer.contains(chave) || !answer[chave].is_string()) return done(QStringLiteral("Resposta de negociação inválida."));
        // Starts from the address's own query, so a=1 is kept and id is added after it.
        QUrlQuery q(wsUrl);
        q.addQueryItem(QStringLiteral("id"), QString::fromStdString(answer[chave].get<std::string>()));
        wsUrl.setQuery(q);
        openSocket(wsUrl, std::move(done));
    });
}

void HubConnection::openSocket(const QUrl &wsUrl, std::function<void(std::optional<QString>)> done) {
    if (socket_) {
        // Late signals from the old socket must not reach the state of the new one.
        socket_->disconnect(this);
        socket_->deleteLater();
    }
    socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_->setSslConfiguration(tlsConfig(options_.caBundleFile));
    socket_->setMaxAllowedIncomingMessageSize(static_cast<quint64>(options_.maxReceiveBytes));
    // The handshake flag and the buffer belong to one socket: half a frame left from the old one
    // would spoil the first frame of the new.
    handshakeDone_ = false;
    buffer_.clear();
    handshake_ = std::move(done);
    auto falhou = [this](const QString &motivo) {
        // Emptied before the call, so the callback runs once even if several failure signals
        // arrive, and may itself begin another attempt.
        if (auto h = std::exchange(handshake_, nullptr)) h(motivo);
    };
    connect(socket_, &QWebSocket::connected, this, [this] {
        socket_->sendTextMessage(QStringLiteral("{\"protocol\":\"json\",\"version\":1}") + kSeparador);
    });
    connect(socket_, &QWebSocket::textMessageReceived, this, &HubConnection::handleText);
    connect(socket_, &QWebSocket::sslErrors, this, [this, falhou](const QList<QSslError> &errors) {
        detalheFalha_ = errors.value(0).errorString();
        falhou(QStringLiteral("Certificado do servidor recusado."));
    });
    connect(socket_, &QWebSocket::disconnected, this, [this, falhou] {
        // A close before the handshake ends is a failed attempt, told to whoever began it, not a
        // lost connection.
        if (handshake_) return falhou(QStringLiteral("Não foi possível conectar ao hub."));
        if (socket_->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) excessoRecebido();
        handleDisconnected();
    });
    QNetworkRequest request(wsUrl);
    for (const auto &[k, v] : options_.headers) request.setRawHeader(k, v);
    socket_->open(request);
}

// WebSocket messages and frames need not coincide: with | as the separator, {a}|{b}|{c yields two
// frames and leaves {c for the next text.
void HubConnection::handleText(const QString &text) {
    buffer_ += text;
    qsizetype fim;
    while ((fim = buffer_.indexOf(kSeparador)) >= 0) {
        const QString frame = buffer_.left(fim);
        // Removed before handling, so a frame that throws is not read again.
        buffer_.remove(0, fim + 1);
        try {
            handleMessage(frame);
        } catch (const std::exception &e) {
            ErrorZone::report(std::make_exception_ptr(
                HubException(QStringLiteral("Mensagem do hub ignorada: %1").arg(QString::fromUtf8(e.what())))));
        } catch (...) {
            ErrorZone::report(std::current_exception());
        }
    }
    // Checked after the loop, so it measures just the unfinished rest.
    if (buffer_.size() > options_.maxReceiveBytes) {
        buffer_.clear();
        excessoRecebido();
        socket_->abort();
    }
}

void HubConnection::excessoRecebido() {
    ErrorZone::report(std::make_exception_ptr(
        HubException(QStringLiteral("Mensagem do hub com mais de %1 bytes sem separador; a conexão será reaberta.")
                         .arg(options_.maxReceiveBytes))));
}

void HubConnection::handleMessage(const QString &frame) {
    const std::string texto = frame.toStdString();
    if (jsonDeeperThan(texto))
        throw HubException(QStringLiteral("mais de %1 níveis de aninhamento.").arg(kMaxJsonDepth));
    const Json m = Json::parse(texto, nullptr, false);
    if (!m.is_object()) throw HubException(QStringLiteral("não é um objeto JSON."));
    // The first frame on each socket answers the handshake: {} succeeds, an error text fails.
    if (!handshakeDone_) {
        handshakeDone_ = true;
        auto h = std::exchange(handshake_, nullptr);
        if (!h) return;
        if (m.contains("error") && m["error"].is_string()) h(QString::fromStdString(m["error"].get<std::string>()));
        else h(std::nullopt);
        return;
    }
    // A type given as text throws here and is reported by handleText(); a missing one counts as 0
    // and is ignored.
    const int type = m.value("type", 0);
    if (type == 1 && m.contains("target") && m["target"].is_string()) {
        auto it = handlers_.find(QString::fromStdString(m["target"].get<std::string>()).toLower());
        if (it != handlers_.end()) it->second(m.value("arguments", Json::array()));
    } else if (type == 3 && m.contains("invocationId")) {
        auto it = pending_.find(QString::fromStdString(m["invocationId"].get<std::string>()));
        if (it == pending_.end()) return;
        auto p = it->second;
        // Erased first: continuations can run inside finish() and call invoke() again.
        pending_.erase(it);
        if (m.contains("error") && m["error"].is_string())
            p->promise.setException(std::make_exception_ptr(HubException(QString::fromStdString(m["error"].get<std::string>()))));
        else
            p->promise.addResult(m.value("result", Json()));
        p->promise.finish();
    } else if (type == 7) {
        // Ends like a lost connection, so reconnection applies here too.
        socket_->close();
    }
}

void HubConnection::failPending(const QString &message) {
    // Moved out first, so a continuation that touches pending_ cannot disturb the loop.
    auto pendentes = std::exchange(pending_, {});
    for (auto &[id, p] : pendentes) {
        p->promise.setException(std::make_exception_ptr(HubException(message)));
        p->promise.finish();
    }
}

void HubConnection::handleDisconnected() {
    failPending(QStringLiteral("A conexão com o hub foi perdida."));
    if (stopping_ || state_ != State::Connected || options_.reconnectDelays.empty()) {
        closed();
        return;
    }
    state_ = State::Reconnecting;
    reconnect(0);
}

// With delays of 0 and 2000 ms, attempt 0 runs without waiting, attempt 1 after 2 s, and attempt 2
// finds no delay and closes for good.
void HubConnection::reconnect(size_t attempt) {
    if (stopping_) return closed();
    if (attempt >= options_.reconnectDelays.size()) return closed();
    QTimer::singleShot(options_.reconnectDelays[attempt], this, [this, attempt] {
        if (stopping_) return closed();
        connectOnce([this, attempt](std::optional<QString> erro) {
            if (!erro) {
                state_ = State::Connected;
                return;
            }
            reconnect(attempt + 1);
        });
    });
}

void HubConnection::closed() {
    // Several paths may end here; this check runs the close handlers once per ending. state_
    // changes before they run, so one of them may call start().
    if (state_ == State::Disconnected) return;
    state_ = State::Disconnected;
    for (const auto &h : closeHandlers_) h();
}

void HubConnection::stop() {
    stopping_ = true;
    if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) {
        socket_->close();
        return;  // closed() runs from the disconnection
    }
    closed();
}

void HubConnection::send(const Json &message) {
    socket_->sendTextMessage(QString::fromStdString(message.dump()) + kSeparador);
}

QFuture<HubConnection::Json> HubConnection::invoke(const QString &method, const Json &arguments) {
    auto p = std::make_shared<Pendente>();
    p->promise.start();
    QFuture<Json> future = p->promise.future();
    if (state_ != State::Connected || !socket_) {
        p->promise.setException(std::make_exception_ptr(HubException(QStringLiteral("A conexão com o hub não está ativa."))));
        p->promise.finish();
        return future;
    }
    // The counter is not reset by a reconnection, so an answer cannot match a call from an earlier
    // connection.
    const QString id = QString::number(++nextId_);
    pending_[id] = p;
    send(Json{{"type", 1}, {"invocationId", id.toStdString()}, {"target", method.toStdString()}, {"arguments", arguments}});
    return future;
}

}  // namespace hub

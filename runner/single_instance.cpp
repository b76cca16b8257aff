/*
 * Decides by a lock file whether this process is the running one, and lets later starts signal it
 * over a local socket. tryBecomePrimary either takes the lock and starts listening, or sends one
 * text line to the holder. The holder reads such lines in readRequest and emits raiseRequested, so
 * it needs a running event loop to react.
 */
#include "runner/single_instance.h"
#include "platform/modular/modular.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace runner {

QString SingleInstance::defaultName() {
    const QString env = qEnvironmentVariable("ZANTREL_INSTANCE_NAME");
    if (!env.isEmpty()) return env;
    return QStringLiteral("zantrel-%1").arg(::getuid());
}

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent), name_(std::move(name)) {}

// The body runs before lock_ is destroyed, so the socket stops listening before the lock is
// released. server_ is null when the lock was never obtained.
SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

bool SingleInstance::tryBecomePrimary() {
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name_ + QStringLiteral(".lock")));
    // A live holder keeps the lock however long it runs; a crashed one's lock
    // is taken over (its process no longer exists).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // Done only while holding the lock; otherwise a second start could remove the socket of
        // the running instance.
        QLocalServer::removeServer(name_);  // left behind by a crashed run
        if (!server_->listen(name_))
            qWarning("zantrel: single-instance socket unavailable: %s", qPrintable(server_->errorString()));
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
        return true;
    }
    lock_.reset();

    QLocalSocket socket;
    socket.connectToServer(name_);
    // The waits are bounded, and an unreachable holder still gives false: the lock alone decides.
    if (socket.waitForConnected(2000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
    }
    return false;
}

void SingleInstance::readRequest() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, [socket] { modular::Modular::discard(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces; an incomplete one stays buffered until the next
            // readyRead.
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == "raise") emit raiseRequested();
            }
        });
    }
}

}  // namespace runner

#pragma once

#include <QProperty>
#include <QString>

#include <functional>

// Busy flag and status text a controller shows while it runs a long task.
class LoadingStore {
public:
    LoadingStore() = default;
    LoadingStore(const LoadingStore &) = delete;
    LoadingStore &operator=(const LoadingStore &) = delete;

    static QString mensagemPadrao() { return QStringLiteral("Aguarde..."); }

    QProperty<bool> isLoading{false};
    QProperty<QString> message{mensagemPadrao()};

    bool setIsLoading(bool value) { isLoading = value; return value; }
    QString setMessage(const QString &value) { message = value; return value; }
    QString resetMessage() { return setMessage(mensagemPadrao()); }

    // Runs `task` with the store (it may change the message); afterwards the
    // flag is off and the message reset, whether it succeeded or threw (the
    // error travels on).
    void run(const std::function<void(LoadingStore &)> &task);

    QString toString() const {
        return QStringLiteral("isLoading: ") + (isLoading.value() ? QStringLiteral("true") : QStringLiteral("false")) +
               QStringLiteral(",\nmessage: ") + message.value() + QStringLiteral("\n    ");
    }
};

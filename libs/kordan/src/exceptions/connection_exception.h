#pragma once

#include "app/shared/exceptions/app_exception.h"

// Raised by callers when the internet check answers false. Whatever message the
// caller passes, the text shown is always the same.
class ConnectionException : public AppException {
public:
    explicit ConnectionException(QString message = QString())
        : AppException(QStringLiteral("Sem comunicação com a internet.")), given_(std::move(message)) {}
    const QString &givenMessage() const { return given_; }

private:
    QString given_;
};

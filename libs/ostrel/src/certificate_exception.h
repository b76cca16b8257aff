#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QString>

namespace ostrel {

// A certificate that could not be opened; message() is shown to the user.
class CertificateException : public AppException {
public:
    explicit CertificateException(QString message) : AppException(std::move(message)) {}

    // The plug-in's error reply (code and English message) in the user's words.
    static CertificateException onPlatform(const QString &code, const QString &message);
};

} // namespace ostrel

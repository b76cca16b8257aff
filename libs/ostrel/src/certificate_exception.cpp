/*
 * Turns the plug-in's error codes into Portuguese messages; BAD_PASSWORD drops the plug-in's own
 * text, and an unrecognised code passes it on untranslated.
 */
#include "libs/ostrel/src/certificate_exception.h"

namespace ostrel {

CertificateException CertificateException::onPlatform(const QString &code, const QString &message) {
    if (code == QLatin1String("BAD_PASSWORD"))
        return CertificateException(QStringLiteral("Senha inválida"));
    if (code == QLatin1String("CERTIFICATE_ERROR"))
        return CertificateException(QStringLiteral("Erro ao ler o certificado: ") + message);
    return CertificateException(message);
}

} // namespace ostrel

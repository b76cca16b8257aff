#include "libs/ostrel/src/certificate.h"

#include <QDateTime>

namespace ostrel {
namespace {

std::optional<QString> withoutBoundaries(const std::optional<QString> &pem, const QString &label) {
    if (!pem)
        return std::nullopt;
    QString text = *pem;
    text.remove(QStringLiteral("-----BEGIN ") + label + QStringLiteral("-----"));
    text.remove(QStringLiteral("-----END ") + label + QStringLiteral("-----"));
    return text;
}

} // namespace

Certificate::Certificate(QByteArray certificadoDigitalArquivo, QString password, std::optional<QString> subject,
                         std::optional<QString> rootCertBase64, std::optional<QString> chainCertBase64,
                         std::optional<QString> privateKeyCertBase64, std::optional<QString> expirationTime)
    : certificadoDigitalArquivo_(std::move(certificadoDigitalArquivo)), password_(std::move(password)),
      subject_(std::move(subject)), rootCertBase64_(std::move(rootCertBase64)),
      chainCertBase64_(std::move(chainCertBase64)), privateKeyCertBase64_(std::move(privateKeyCertBase64)),
      expirationTime_(std::move(expirationTime)) {}

std::optional<QString> Certificate::rootCertBase64Clean() const {
    return withoutBoundaries(rootCertBase64_, QStringLiteral("CERTIFICATE"));
}

std::optional<QString> Certificate::privateKeyCertBase64Clean() const {
    return withoutBoundaries(privateKeyCertBase64_, QStringLiteral("PRIVATE KEY"));
}

std::optional<QString> Certificate::convertDateTimeFromPlatformResult(const std::optional<QString> &seconds) {
    if (!seconds || seconds->isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = seconds->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(value * 1000, Qt::LocalTime);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace ostrel

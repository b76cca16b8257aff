/*
 * Gets the texts of an A1 certificate from the plug-in and keeps them beside the file bytes and
 * the password. load sends both over the channel, turns an error reply into an exception, and
 * otherwise reads the fields with text and converts the expiry before the record is built. A field
 * without text stays nullopt, and the two Clean methods pass that on rather than returning an
 * empty string.
 */
#include "libs/ostrel/src/certificate.h"

#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"

#include <QDateTime>

namespace ostrel {
namespace {

std::optional<QString> withoutBoundaries(const std::optional<QString> &pem, const QString &label) {
    if (!pem)
        return std::nullopt;
    QString text = *pem;
    // Both searches need the exact label: with "PRIVATE KEY", a line "-----BEGIN RSA PRIVATE
    // KEY-----" would stay. Every matching block loses its boundaries, not just the first.
    text.remove(QStringLiteral("-----BEGIN ") + label + QStringLiteral("-----"));
    text.remove(QStringLiteral("-----END ") + label + QStringLiteral("-----"));
    return text;
}

std::optional<QString> text(const engine::EncodableValue &reply, const char *key) {
    if (const auto *value = reply[key].getIf<std::string>())
        return QString::fromStdString(*value);
    return std::nullopt;
}

} // namespace

Certificate Certificate::load(const QByteArray &certificadoDigitalArquivo, const QString &password) {
    // The name must equal kChannelName in certstore_plugin.h, and the keys below are the ones
    // documented there.
    const engine::MethodChannel channel(engine::Engine::instance().messenger(), "Ostrel");
    const engine::EncodableValue arguments(engine::EncodableMap{
        {engine::EncodableValue("certificate"), engine::EncodableValue(certificadoDigitalArquivo)},
        {engine::EncodableValue("password"), engine::EncodableValue(password)},
    });
    const engine::MethodReply reply = channel.invokeMethodSync("getCertificate", arguments);
    if (reply.isError()) {
        throw CertificateException::onPlatform(QString::fromStdString(reply.errorCode),
                                               QString::fromStdString(reply.errorMessage));
    }
    if (reply.isNotImplemented())
        throw AppException(QStringLiteral("O leitor de certificados digitais não está disponível."));
    // Five neighbouring parameters share one type, so a swapped pair would compile unnoticed; keep
    // the constructor's order.
    return Certificate(certificadoDigitalArquivo, password, text(reply.value, "subject"),
                       text(reply.value, "rootCertBase64"), text(reply.value, "chainCertBase64"),
                       text(reply.value, "privateKeyCertBase64"),
                       convertDateTimeFromPlatformResult(text(reply.value, "expirationTime")));
}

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
    // The plug-in read the certificate's fields as local standard time, so local time gives the
    // same digits back when no daylight saving applies: "270510143000Z" returns as
    // "2027-05-10T14:30:00.000". Qt expects milliseconds, hence the factor of 1000.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(value * 1000, Qt::LocalTime);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace ostrel

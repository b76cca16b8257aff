#pragma once

#include "libs/ostrel/src/certificate_exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// The company's A1 certificate as the certificate plug-in opened it: whole PEM
// texts of the certificate, its chain and its private key. Immutable.
// There is deliberately no toString: the key, the password and the file bytes
// must never reach a log or a screen.
class Certificate {
public:
    // Hands the PKCS#12 bytes and the password to the plug-in over the
    // "Ostrel" channel and waits for its reply. Throws CertificateException
    // for the plug-in's errors; failures of the channel itself pass unchanged.
    static Certificate load(const QByteArray &certificadoDigitalArquivo, const QString &password);

    // The record as the channel's reply fills it (load uses this; so can tests).
    Certificate(QByteArray certificadoDigitalArquivo, QString password, std::optional<QString> subject,
                std::optional<QString> rootCertBase64, std::optional<QString> chainCertBase64,
                std::optional<QString> privateKeyCertBase64, std::optional<QString> expirationTime);

    const QByteArray &certificadoDigitalArquivo() const { return certificadoDigitalArquivo_; }
    const QString &password() const { return password_; }
    const std::optional<QString> &subject() const { return subject_; }
    const std::optional<QString> &rootCertBase64() const { return rootCertBase64_; }
    const std::optional<QString> &chainCertBase64() const { return chainCertBase64_; }
    const std::optional<QString> &privateKeyCertBase64() const { return privateKeyCertBase64_; }
    // ISO-8601 local date-time, e.g. "2027-05-10T14:30:00.000".
    const std::optional<QString> &expirationTime() const { return expirationTime_; }

    // The PEM texts without their boundary lines; the line feeds stay.
    std::optional<QString> rootCertBase64Clean() const;
    std::optional<QString> privateKeyCertBase64Clean() const;

    // The plug-in's expiry (seconds since the epoch as text) as local date-time text.
    static std::optional<QString> convertDateTimeFromPlatformResult(const std::optional<QString> &seconds);

private:
    QByteArray certificadoDigitalArquivo_;
    QString password_;
    std::optional<QString> subject_;
    std::optional<QString> rootCertBase64_;
    std::optional<QString> chainCertBase64_;
    std::optional<QString> privateKeyCertBase64_;
    std::optional<QString> expirationTime_;
};

} // namespace ostrel

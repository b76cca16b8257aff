#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The company's A1 certificate: the whole .pfx file and its password (in
// clear in memory only; stored encrypted).
struct CertificadoDigitalDto {
    std::optional<QString> senha;
    std::optional<QDateTime> vencimento;
    std::optional<QString> sujeito;
    std::optional<QByteArray> certificadoDigitalArquivo;

    bool operator==(const CertificadoDigitalDto &) const = default;
};

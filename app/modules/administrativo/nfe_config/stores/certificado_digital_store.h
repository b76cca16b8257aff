/*
 * Holds the certificate under edit as four observable values, so a screen can follow each on its
 * own, and copies them into a CertificadoDigitalDto on request. Values come in one at a time
 * through the setters, unchecked; NfeConfigStore::fromDto fills all four on load and
 * NfeConfigStore::toDto collects them again.
 */
#pragma once

#include "app/modules/administrativo/nfe_config/dtos/certificado_digital_dto.h"
#include "platform/observable/observable.h"

#include <QProperty>

// The certificate being edited on the fiscal settings screen.
class CertificadoDigitalStore {
public:
    CertificadoDigitalStore() = default;
    // QProperty members cannot be copied, so the object is shared by pointer and its observers
    // keep watching the same values.
    CertificadoDigitalStore(const CertificadoDigitalStore &) = delete;
    CertificadoDigitalStore &operator=(const CertificadoDigitalStore &) = delete;

    QProperty<std::optional<QString>> senha;
    QProperty<std::optional<QDateTime>> vencimento;
    QProperty<std::optional<QString>> sujeito;
    QProperty<std::optional<QByteArray>> arquivo;

    void setSenha(std::optional<QString> v) { senha = std::move(v); }
    void setVencimento(std::optional<QDateTime> v) { vencimento = std::move(v); }
    void setSujeito(std::optional<QString> v) { sujeito = std::move(v); }
    void setArquivo(std::optional<QByteArray> v) { arquivo = std::move(v); }

    // Takes the values as they stand: one that was not set stays an empty optional, so a
    // half-filled certificate still yields a record.
    CertificadoDigitalDto toDto() const {
        CertificadoDigitalDto d;
        d.senha = senha.value();
        d.vencimento = vencimento.value();
        d.sujeito = sujeito.value();
        d.certificadoDigitalArquivo = arquivo.value();
        return d;
    }

    // The password never appears; the file only by its size.
    QString toString() const {
        // Only the size is read from the bytes: a file of 2048 bytes gives "2048 bytes", none
        // gives "null".
        const auto &a = arquivo.value();
        return observable::Describe(QStringLiteral("CertificadoDigitalStore"))
            .field(QStringLiteral("vencimento"), vencimento.value() ? vencimento.value()->toString(Qt::ISODate) : QString())
            .field(QStringLiteral("sujeito"), sujeito.value())
            .field(QStringLiteral("arquivo"),
                   a ? QStringLiteral("%1 bytes").arg(a->size()) : QStringLiteral("null"))
            .text();
    }
};

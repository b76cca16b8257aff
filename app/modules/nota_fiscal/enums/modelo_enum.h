#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QString>
#include <QVariant>

#include <optional>

// Fiscal note model: NF-e (55) or NFC-e (65), stored as the text "55"/"65".
enum class EnumModelo { NFe, NFCe };

inline QString modeloDescricao(EnumModelo m) {
    return m == EnumModelo::NFe ? QStringLiteral("NF-e") : QStringLiteral("NFC-e");
}
inline int modeloNumero(EnumModelo m) { return m == EnumModelo::NFe ? 55 : 65; }
inline QString modeloTexto(EnumModelo m) { return QString::number(modeloNumero(m)); }

inline std::optional<EnumModelo> modeloGetByValue(std::optional<int> numero) {
    if (numero == 55) return EnumModelo::NFe;
    if (numero == 65) return EnumModelo::NFCe;
    return std::nullopt;
}
inline std::optional<EnumModelo> modeloGetByModelo(const std::optional<QString> &texto) {
    if (texto == QStringLiteral("55")) return EnumModelo::NFe;
    if (texto == QStringLiteral("65")) return EnumModelo::NFCe;
    return std::nullopt;
}

// The model a stored row's column holds (55 or 65, as text or number); any
// other value fails with "Modelo "<valor>" não encontrado.".
inline EnumModelo modeloDaColuna(const QVariant &valor) {
    const auto modelo = modeloGetByModelo(valor.isNull() ? std::nullopt : std::optional<QString>(valor.toString()));
    if (!modelo) throw AppException(QStringLiteral("Modelo \"") + valor.toString() + QString::fromUtf8("\" não encontrado."));
    return *modelo;
}

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>

// Readers of one column of a joined row: a NULL column gives nothing.
namespace leitura_linha {

inline std::optional<QString> texto(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

inline std::optional<QDateTime> data(const QVariantMap &row, const QString &coluna) {
    return dateTimeFromIso(texto(row, coluna));
}

// Booleans are stored as 1/0.
inline bool um(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    return v.isValid() && !v.isNull() && v.toLongLong() == 1;
}

// The key from its column and the three audit times from the columns with the
// given prefix.
inline BaseDtoFields base(const QVariantMap &row, const QString &colunaId, const QString &prefixo) {
    BaseDtoFields b;
    b.id = texto(row, colunaId);
    b.dataHoraCriado = data(row, prefixo + QStringLiteral("data_hora_criado"));
    b.dataHoraDeletado = data(row, prefixo + QStringLiteral("data_hora_deletado"));
    b.dataHoraUltimaAlteracao = data(row, prefixo + QStringLiteral("data_hora_ultima_alteracao"));
    return b;
}

}  // namespace leitura_linha

#pragma once

// Reading rows of a joined query whose columns are aliased "<table>_<column>"
// (the customer and supplier reads that bring the address's city along).
#include "app/shared/dtos/cidade_dto.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace linha_unida {

// "t.c AS t_c, ..." for each column.
QString aliases(const QString &tabela, const QStringList &colunas);
// The columns of the city table, in order.
const QStringList &colunasCidade();
std::optional<QString> texto(const QVariantMap &row, const QString &coluna);
// Key and audit times under the prefix.
BaseDtoFields base(const QVariantMap &row, const QString &prefixo, const QString &colunaId);
// The "cidade_" columns as a city; none when the join found no city.
std::shared_ptr<CidadeDto> cidade(const QVariantMap &row);

}  // namespace linha_unida

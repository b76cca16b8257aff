#pragma once

#include <QString>

// Which products go into the stock register.
enum class EnumFiltroOpcaoEstoque { total, parcial };

inline QString labelFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque o) {
    return o == EnumFiltroOpcaoEstoque::total ? QStringLiteral("Estoque total") : QStringLiteral("Estoque parcial");
}

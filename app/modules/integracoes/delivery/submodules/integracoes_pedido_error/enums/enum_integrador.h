/*
 * Lists the origins of an order with the name, stored number and label of each, and turns lists of
 * member names into enum values.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

#include <QStringList>

#include <vector>

// Where an order came from.
enum class EnumIntegrador { proprio, iFood, catalogoOnline, menuDigital };

// Keep the entries in the order of the enumerators: integradoresPorNome casts an entry's position,
// not its number, to the enum.
template <> struct EnumInfo<EnumIntegrador> {
    static constexpr const char *nomeEnum = "EnumIntegrador";
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"proprio", 0, "Aplicativo"},
        {"iFood", 1, "iFood"},
        {"catalogoOnline", 2, "Catálogo Online"},
        {"menuDigital", 3, "Menu Digital"},
    }};
};

// The origins named by their member names ("menuDigital"); unknown names are dropped.
inline std::vector<EnumIntegrador> integradoresPorNome(const QStringList &nomes) {
    // The result follows the order of the names and keeps repeats: "menuDigital", "x", "iFood"
    // gives menuDigital, iFood. The comparison is case-sensitive.
    std::vector<EnumIntegrador> out;
    for (const QString &nome : nomes) {
        const auto &lista = EnumInfo<EnumIntegrador>::entradas;
        for (size_t i = 0; i < lista.size(); ++i)
            if (nome == QLatin1String(lista[i].nome)) out.push_back(static_cast<EnumIntegrador>(i));
    }
    return out;
}

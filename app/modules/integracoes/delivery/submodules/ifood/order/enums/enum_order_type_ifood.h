#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

#include <optional>

// The iFood order type; each value's iFood text is its name.
enum class EnumOrderTypeIFood { DELIVERY, INDOOR, TAKEOUT, DINE_IN };

template <> struct EnumInfo<EnumOrderTypeIFood> {
    static constexpr const char *nomeEnum = "EnumOrderTypeIFood";
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"DELIVERY", 0, "DELIVERY"},
        {"INDOOR", 1, "INDOOR"},
        {"TAKEOUT", 2, "TAKEOUT"},
        {"DINE_IN", 3, "DINE_IN"},
    }};
};

// The value whose iFood text equals the text exactly (case included).
template <class E> std::optional<E> enumGetByNome(const QString &nome) {
    const auto &lista = EnumInfo<E>::entradas;
    for (size_t i = 0; i < lista.size(); ++i)
        if (nome == QLatin1String(lista[i].nome)) return static_cast<E>(i);
    return std::nullopt;
}

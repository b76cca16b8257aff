#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Interest kinds of the store-credit terms; the stored integer is `value`.
enum class EnumTipoJuros { simples, composto };

template <> struct EnumInfo<EnumTipoJuros> {
    static constexpr const char *nomeEnum = "EnumTipoJuros";
    static constexpr std::array<EnumEntrada, 2> entradas{{{"simples", 0, "Simples"}, {"composto", 1, "Composto"}}};
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Tax-authority environment; the value is tpAmb of the fiscal XML.
enum class EnumAmbiente { producao, homologacao };

template <> struct EnumInfo<EnumAmbiente> {
    static constexpr const char *nomeEnum = "EnumAmbiente";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"producao", 1, "Produção"},
        {"homologacao", 2, "Homologação"},
    }};
};

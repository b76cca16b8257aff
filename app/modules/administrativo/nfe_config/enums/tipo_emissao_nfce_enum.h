#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// NFC-e emission type; the value is tpEmis of the fiscal XML.
enum class EnumTipoEmissaoNfce { normal, contingencia };

template <> struct EnumInfo<EnumTipoEmissaoNfce> {
    static constexpr const char *nomeEnum = "EnumTipoEmissaoNfce";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"normal", 1, "Normal"},
        {"contingencia", 9, "Contingência"},
    }};
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Tax regime; the value is CRT of the fiscal XML.
enum class EnumTipoCrtNotaFiscal { simplesNacional, MEI };

template <> struct EnumInfo<EnumTipoCrtNotaFiscal> {
    static constexpr const char *nomeEnum = "EnumTipoCrtNotaFiscal";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"simplesNacional", 1, "Simples Nacional"},
        {"MEI", 4, "MEI"},
    }};
};

// An unknown stored value reads as Simples Nacional.
inline EnumTipoCrtNotaFiscal tipoCrtGetByValue(std::optional<int> valor) {
    return enumGetByValue<EnumTipoCrtNotaFiscal>(valor).value_or(EnumTipoCrtNotaFiscal::simplesNacional);
}

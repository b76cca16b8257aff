#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Where a stock count stands; the value is what the table and the cloud carry.
enum class EnumStatusBalancoEstoque { pendente, finalizado };

template <> struct EnumInfo<EnumStatusBalancoEstoque> {
    static constexpr const char *nomeEnum = "EnumStatusBalancoEstoque";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"pendente", 0, "Pendente"},
        {"finalizado", 1, "Finalizado"},
    }};
};

// The member stored as `valor`; an unknown value is logged and refused with
// the conversion error.
EnumStatusBalancoEstoque statusBalancoEstoqueByValue(int valor);

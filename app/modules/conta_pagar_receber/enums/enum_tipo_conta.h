#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Kinds of account; the stored integer is `value`.
enum class EnumTipoConta { crediario, valeCredito };

template <> struct EnumInfo<EnumTipoConta> {
    static constexpr const char *nomeEnum = "EnumTipoConta";
    static constexpr std::array<EnumEntrada, 2> entradas{{{"crediario", 0, "Crediário"}, {"valeCredito", 1, "Vale crédito"}}};
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Composition kind of a product; stored as 1 and 2 (the column defaults to normal).
enum class EnumTipoProdutoComposicao { normal, multissabor };

template <> struct EnumInfo<EnumTipoProdutoComposicao> {
    static constexpr const char *nomeEnum = "EnumTipoProdutoComposicao";
    static constexpr std::array<EnumEntrada, 2> entradas{{{"normal", 1, "Normal"}, {"multissabor", 2, "Multissabor"}}};
};

// How a service fee of a sale is computed.
enum class EnumTipoTaxaServico { percentual, valor };

template <> struct EnumInfo<EnumTipoTaxaServico> {
    static constexpr const char *nomeEnum = "EnumTipoTaxaServico";
    static constexpr std::array<EnumEntrada, 2> entradas{{{"percentual", 1, "Percentual"}, {"valor", 2, "Valor"}}};
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// What one operation line of a till is.
enum class TipoOperacaoFechamentoCaixaEnum { venda, sangria, suprimento };

template <> struct EnumInfo<TipoOperacaoFechamentoCaixaEnum> {
    static constexpr const char *nomeEnum = "TipoOperacaoFechamentoCaixaEnum";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"venda", 0, "Negociação"},
        {"sangria", 1, "Sangria"},
        {"suprimento", 2, "Suprimento"},
    }};
};

// Kind of a credit-card sale line: by the instalments of its terminal
// transaction, or `indefinido` when the card was keyed without a terminal.
enum class EnumFormaPagamentoCartaoCredito { aVista, parcelado, indefinido };

template <> struct EnumInfo<EnumFormaPagamentoCartaoCredito> {
    static constexpr const char *nomeEnum = "EnumFormaPagamentoCartaoCredito";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"aVista", 0, "À vista"},
        {"parcelado", 1, "Parcelado"},
        {"indefinido", 2, "Indefinido"},
    }};
};

/*
 * Gives each delivery enum an EnumInfo table that ties its members to a name, a stored integer and
 * a Portuguese label, and turns the payment method collected on delivery into the sale's own
 * payment form. The two payment enums number their members differently, so a value has to cross
 * between them through toEnumFormaPagamento and not through its integer.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

// Delivery data of a sale. Only the status counts from 0: the other three
// store 1 upwards, and a NULL column reads back as no member.

enum class EnumDeliveryPedidoStatus {
    aguardandoConfirmacao, aberto, emPreparo, prontoParaRetirar, prontoParaEntregar, saiuParaEntrega, finalizado
};

template <> struct EnumInfo<EnumDeliveryPedidoStatus> {
    static constexpr const char *nomeEnum = "EnumDeliveryPedidoStatus";
    // Codes follow the declaration order, so here the stored integer equals the C++ value. A
    // member inserted in the middle shifts the C++ values after it, while saved rows keep their
    // old integers.
    static constexpr std::array<EnumEntrada, 7> entradas{{
        {"aguardandoConfirmacao", 0, "Aguardando confirmação"}, {"aberto", 1, "Aberto"},
        {"emPreparo", 2, "Em preparo"}, {"prontoParaRetirar", 3, "Pronto para retirar"},
        {"prontoParaEntregar", 4, "Pronto para entregar"}, {"saiuParaEntrega", 5, "Saiu para entrega"},
        {"finalizado", 6, "Finalizado"},
    }};
};

enum class EnumDeliveryTipoEntrega { retiradaNoLocal, entregaNoEndereco, consumirNoLocal };

template <> struct EnumInfo<EnumDeliveryTipoEntrega> {
    static constexpr const char *nomeEnum = "EnumDeliveryTipoEntrega";
    // The stored integer is one above the C++ value: entregaNoEndereco is 1 as an enum and 2 as a
    // code, so a plain cast does not give the code.
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"retiradaNoLocal", 1, "Retirada no local"}, {"entregaNoEndereco", 2, "Entrega no endereço"},
        {"consumirNoLocal", 3, "Consumir no local"},
    }};
};

enum class EnumDeliveryMomentoCobranca { cobrancaAntecipada, cobrancaNaEntrega };

template <> struct EnumInfo<EnumDeliveryMomentoCobranca> {
    static constexpr const char *nomeEnum = "EnumDeliveryMomentoCobranca";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"cobrancaAntecipada", 1, "Cobrança antecipada"}, {"cobrancaNaEntrega", 2, "Cobrança na entrega"},
    }};
};

enum class EnumDeliveryFormaPagamentoEntrega { cartao, dinheiro, pix };

template <> struct EnumInfo<EnumDeliveryFormaPagamentoEntrega> {
    static constexpr const char *nomeEnum = "EnumDeliveryFormaPagamentoEntrega";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"cartao", 1, "Cartão"}, {"dinheiro", 2, "Dinheiro"}, {"pix", 3, "Pix"},
    }};
};

// The sale's payment form for the method collected on delivery: a card is
// taken as a credit card.
inline EnumFormaPagamento toEnumFormaPagamento(EnumDeliveryFormaPagamentoEntrega f) {
    // Mapped member by member because the codes disagree: dinheiro is 2 here but 0 in
    // EnumFormaPagamento, where 2 means crediario.
    switch (f) {
    case EnumDeliveryFormaPagamentoEntrega::cartao: return EnumFormaPagamento::cartaoCredito;
    case EnumDeliveryFormaPagamentoEntrega::pix: return EnumFormaPagamento::pix;
    case EnumDeliveryFormaPagamentoEntrega::dinheiro: break;
    }
    // Cash arrives here through its break, and so would a value outside the enum.
    return EnumFormaPagamento::dinheiro;
}

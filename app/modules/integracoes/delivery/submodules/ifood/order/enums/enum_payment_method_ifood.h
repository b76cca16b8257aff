/*
 * Turns the payment method texts iFood sends into the sale's payment kinds. enumGetByNome finds a
 * text in the table and casts its row position to the enum, so rows and enumerators must stay in
 * the same order; formaPagamentoVenda then picks the sale kind.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/order/enums/enum_order_type_ifood.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

// The iFood payment method; each value's iFood text is its name.
enum class EnumPaymentMethodIFood {
    CREDIT,
    DEBIT,
    MEAL_VOUCHER,
    FOOD_VOUCHER,
    GIFT_CARD,
    DIGITAL_WALLET,
    PIX,
    CASH,
    OTHER_VOUCHER,
    OTHER
};

template <> struct EnumInfo<EnumPaymentMethodIFood> {
    static constexpr const char *nomeEnum = "EnumPaymentMethodIFood";
    static constexpr std::array<EnumEntrada, 10> entradas{{
        {"CREDIT", 0, "CREDIT"},
        {"DEBIT", 1, "DEBIT"},
        {"MEAL_VOUCHER", 2, "MEAL_VOUCHER"},
        {"FOOD_VOUCHER", 3, "FOOD_VOUCHER"},
        {"GIFT_CARD", 4, "GIFT_CARD"},
        {"DIGITAL_WALLET", 5, "DIGITAL_WALLET"},
        {"PIX", 6, "PIX"},
        {"CASH", 7, "CASH"},
        {"OTHER_VOUCHER", 8, "OTHER_VOUCHER"},
        {"OTHER", 9, "OTHER"},
    }};
};

// The sale payment kind the import gives each iFood method.
inline EnumFormaPagamento formaPagamentoVenda(EnumPaymentMethodIFood m) {
    switch (m) {
    case EnumPaymentMethodIFood::CREDIT:
    case EnumPaymentMethodIFood::DIGITAL_WALLET: return EnumFormaPagamento::cartaoCredito;
    case EnumPaymentMethodIFood::DEBIT: return EnumFormaPagamento::cartaoDebito;
    case EnumPaymentMethodIFood::MEAL_VOUCHER: return EnumFormaPagamento::valeRefeicao;
    case EnumPaymentMethodIFood::FOOD_VOUCHER: return EnumFormaPagamento::valeAlimentacao;
    case EnumPaymentMethodIFood::PIX: return EnumFormaPagamento::pix;
    case EnumPaymentMethodIFood::OTHER_VOUCHER: return EnumFormaPagamento::outros;
    // These three share dinheiro, so the order import also sets cash as the delivery payment form
    // for a gift card.
    case EnumPaymentMethodIFood::GIFT_CARD:
    case EnumPaymentMethodIFood::CASH:
    case EnumPaymentMethodIFood::OTHER: return EnumFormaPagamento::dinheiro;
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return EnumFormaPagamento::dinheiro;
}

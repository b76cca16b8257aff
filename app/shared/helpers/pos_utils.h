#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "app/shared/helpers/pos_types.h"

// Conversions between the sale's payment records and the terminal's.
class POSUtils {
public:
    // The payment the terminal must charge for a payment line (kind and amount).
    // Throws AppException "Forma de pagamento inválida." for cash, store credit and others.
    static PagamentoPOS vendaFormaPagamentoToPagamentoPOS(const VendaFormaPagamentoStore &forma);
    static EnumFormaPagamentoPos getFormaPagamento(EnumFormaPagamento forma);

    // A new stored transaction (new id) from what the terminal reported. The
    // amount, brand and institution stay on the payment line, not here.
    static VendaFormaPagamentoTransacaoDto transacaoPosToVendaFormaPagamentoTransacaoDto(const TransacaoPOS &transacao);

    // The terminal transaction of a stored one, for a cancellation. The stored
    // transaction must have its time and POS model (AppException otherwise).
    static TransacaoPOS vendaFormaPagamentoTransacaoToTransacaoPOS(const VendaFormaPagamentoTransacaoDto &transacao,
                                                                  double valor,
                                                                  std::optional<EnumBandeiraCartao> bandeiraCartao,
                                                                  const std::optional<QString> &cnpjInstituicaoFinanceira);
};

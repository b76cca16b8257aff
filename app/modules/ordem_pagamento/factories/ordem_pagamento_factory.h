#pragma once

#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

struct OrdemPagamentoItemFactory {
    static OrdemPagamentoItemDto fromVendaItemDto(const VendaItemDto &item);
    // Several items sold as one (a multi-flavour pizza): one line, its parts as sub-items.
    static OrdemPagamentoItemDto fromVendaItemComposicaoDto(const VendaItemComposicaoDto &composicao);
};

struct OrdemPagamentoFactory {
    // A new order for the amount the saved sale still owes, addressed to the POS.
    // Throws AppException when nothing is due, or when a delivery sale has no
    // delivery data or a table or tab sale no service record.
    static OrdemPagamentoDto fromVendaDto(int idPos, const QString &serialPos, const VendaDto &venda);
};

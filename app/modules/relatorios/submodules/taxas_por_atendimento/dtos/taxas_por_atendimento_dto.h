#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

// One fee charged on one finished table, tab or loose-service sale.
struct TaxasPorAtendimentoDto {
    VendaTaxaServicoDto vendaTaxaServico;
    VendaAtendimentoDto vendaAtendimento;
    QString numeroVenda;  // "001.25": device code in three digits, the sale's code

    // "Mesa: 5", "Comanda: 12", or a loose service's identifier alone.
    QString identificadorAtendimento() const {
        if (vendaAtendimento.idMesa) return QStringLiteral("Mesa: ") + vendaAtendimento.identificador;
        if (vendaAtendimento.idComanda) return QStringLiteral("Comanda: ") + vendaAtendimento.identificador;
        return vendaAtendimento.identificador;
    }
};

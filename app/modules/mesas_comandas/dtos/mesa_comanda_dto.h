#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <optional>

// One card of the tables board as read from the database: the open service
// (absent for a free table), the table of a table card and the latest pending
// payment order of the card's sale.
struct MesaComandaDto {
    std::optional<VendaAtendimentoSimpleDto> venda{};
    std::optional<MesaConfigDto> mesa{};
    std::optional<VendaOrdemPagamentoDto> ordemPagamento{};

    QString identificador() const {
        if (venda) return venda->atendimento.identificador;
        if (mesa) return QString::number(mesa->numero);
        return {};
    }
};

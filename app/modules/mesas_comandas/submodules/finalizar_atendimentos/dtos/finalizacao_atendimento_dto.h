#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

#include <optional>

// The open sale of a tab or loose service offered for finalising.
struct FinalizacaoVendaAtendimentoDto {
    VendaAtendimentoDto atendimento{};
    QString idVenda{};
    std::optional<QString> observacao{};
    bool possuiItens = false;
    double valorTotalLiquido = 0;
};

// One candidate or chosen entry: a tab (with or without its open sale) or a
// loose service.
struct FinalizacaoAtendimentoDto {
    std::optional<FinalizacaoVendaAtendimentoDto> venda{};
    std::optional<ComandaConfigDto> comanda{};
};

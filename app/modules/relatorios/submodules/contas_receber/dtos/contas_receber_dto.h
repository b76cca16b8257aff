#pragma once

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

#include <optional>

// One instalment of the receivables query: the instalment (`valor` is its face
// value), its live receipt when it has one, and its customer with the main
// address only.
struct ContasReceberDto {
    ContaPagarReceberDto contaPagarReceber;
    std::optional<RecebimentoPagamentoDto> recebimentoPagamento;
    ClienteDto cliente;
};

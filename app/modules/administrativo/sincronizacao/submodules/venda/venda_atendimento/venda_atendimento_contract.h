#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

// The table, tab or loose service of a sale: inside its sale, and on its own
// resource.
class VendaAtendimentoContract : public contrato::Contrato<VendaAtendimentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

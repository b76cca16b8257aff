#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

// A line moved from one table or tab to another: nested in the moved line and
// sent on its own resource.
class VendaItemTransferenciaContract : public contrato::Contrato<VendaItemTransferenciaDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

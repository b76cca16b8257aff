#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_composicao_dto.h"

// One flavour of a multi-flavour product on the cloud wire.
class ProdComposicaoItemContract : public contrato::Contrato<ProdComposicaoItemDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

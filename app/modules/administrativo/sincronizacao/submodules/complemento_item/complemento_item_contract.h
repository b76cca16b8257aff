#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_complemento_dto.h"

// One option of a complement on the cloud wire (alone, or inside its complement).
class ComplementoItemContract : public contrato::Contrato<ProdComplementoItemDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

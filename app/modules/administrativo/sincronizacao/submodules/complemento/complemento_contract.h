#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_complemento_dto.h"

// A complement of a subgroup with its options, on the cloud wire (alone,
// inside a subgroup, or inside a product).
class ComplementoContract : public contrato::Contrato<ProdComplementoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

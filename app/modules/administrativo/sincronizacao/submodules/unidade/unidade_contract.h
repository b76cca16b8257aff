#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_unidade_dto.h"

// A unit of measure on the cloud wire.
class UnidadeContract : public contrato::Contrato<ProdUnidadeDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/shared/dtos/cidade_dto.h"

// A city on the cloud wire; its sender is required.
class CidadeContract : public contrato::Contrato<CidadeDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

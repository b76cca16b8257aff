#pragma once

#include "app/modules/administrativo/financeiro_config/dtos/financeiro_config_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// Interest, fine and grace days of store credit on the cloud wire; its sender is required.
class FinanceiroConfigContract : public contrato::Contrato<FinanceiroConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

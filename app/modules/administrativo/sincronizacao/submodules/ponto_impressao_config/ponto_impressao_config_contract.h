#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// A kitchen or bar printing point with its kitchen-display link, on the cloud wire.
class PontoImpressaoConfigContract : public contrato::Contrato<PontoImpressaoConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

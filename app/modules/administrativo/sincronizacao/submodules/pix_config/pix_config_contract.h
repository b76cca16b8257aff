#pragma once

#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The static PIX key and where it is offered, on the cloud wire.
class PixConfigContract : public contrato::Contrato<PixConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

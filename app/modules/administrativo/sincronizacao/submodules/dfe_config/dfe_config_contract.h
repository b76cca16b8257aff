#pragma once

#include "app/modules/administrativo/dfe_config/dto/dfe_config_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The company's DF-e distribution cursor on the cloud wire: its last-change
// time follows the deletion time, and "idDispositivo" closes the object and
// is required on reading.
class DfeConfigContract : public contrato::Contrato<DfeConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// An operator on the cloud wire; the password travels only encrypted.
class OperadorContract : public contrato::Contrato<OperadorDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/dtos/permissoes_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The company's access restrictions on the cloud wire.
class PermissoesContract : public contrato::Contrato<PermissoesDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

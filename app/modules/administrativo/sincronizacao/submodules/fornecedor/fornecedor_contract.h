#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/fornecedor/dtos/fornecedor_dto.h"

// A supplier on the cloud wire, its address flattened into its own keys (the
// reference point does not travel).
class FornecedorContract : public contrato::Contrato<FornecedorDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

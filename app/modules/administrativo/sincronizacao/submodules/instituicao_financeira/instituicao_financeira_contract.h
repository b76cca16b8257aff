#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// A financial institution on the cloud wire.
class InstituicaoFinanceiraContract : public contrato::Contrato<InstituicaoFinanceiraDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

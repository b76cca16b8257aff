#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"

// The shop's iFood link on the cloud wire, tokens included (the other
// terminals need them to poll). "idDispositivo" stands after the switches and
// is required on reading.
class ConfiguracaoIFoodContract : public contrato::Contrato<ConfiguracaoIFoodDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

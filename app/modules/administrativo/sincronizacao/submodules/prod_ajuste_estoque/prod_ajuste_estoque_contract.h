#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_ajuste_estoque_dto.h"

// One signed row of the stock ledger on the cloud wire (alone, or inside its
// product). Its own device id travels in "idDispositivo" and is required.
class ProdAjusteEstoqueContract : public contrato::Contrato<ProdAjusteEstoqueDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_forma_pagamento/fechamento_caixa_forma_pagamento_contract.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"

// One till period of one device with its totals by payment form; the till's
// operations are not on the wire (they are computed where the till is shown).
class FechamentoCaixaContract : public contrato::Contrato<FechamentoCaixaDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_forma_pagamento_dto.h"

// The total of one payment form in one till; an unknown form reads as cash.
class FechamentoCaixaFormaPagamentoContract : public contrato::Contrato<FechamentoCaixaFormaPagamentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

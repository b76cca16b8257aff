#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

// A receivable, inside the sale that created it. Its positive flag travels
// as the number 1 or 0.
class ContaPagarReceberContract : public contrato::Contrato<ContaPagarReceberDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// The receipt of a receivable paid within a sale; its receivable travels as
// its id alone.
class RecebimentoPagamentoContract : public contrato::Contrato<RecebimentoPagamentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

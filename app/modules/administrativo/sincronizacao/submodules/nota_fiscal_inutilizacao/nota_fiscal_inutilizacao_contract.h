#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/nota_fiscal_inutilizacao/dtos/nota_fiscal_inutilizacao_dto.h"

// A voided range of note numbers; its model travels as a number (55, 65).
class NotaFiscalInutilizacaoContract : public contrato::Contrato<NotaFiscalInutilizacaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

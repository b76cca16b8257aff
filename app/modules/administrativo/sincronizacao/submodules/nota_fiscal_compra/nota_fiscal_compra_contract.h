#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_dto.h"

// A purchase invoice on the cloud wire, its compressed XML in Base64. Unlike
// most records it writes its last-change time.
class NotaFiscalCompraContract : public contrato::Contrato<NotaFiscalCompraDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

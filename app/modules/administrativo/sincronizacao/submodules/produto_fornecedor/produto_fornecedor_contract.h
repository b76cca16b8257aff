#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/estoque/submodules/produto_fornecedor/dtos/produto_fornecedor_dto.h"

// A supplier product link on the cloud wire. The supplier's document goes
// under "cpfCnpjForncedor", the key the cloud base speaks.
class ProdutoFornecedorContract : public contrato::Contrato<ProdutoFornecedorDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

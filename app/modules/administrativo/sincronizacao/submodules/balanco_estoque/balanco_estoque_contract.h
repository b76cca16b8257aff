#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/estoque/submodules/balanco_estoque/dto/balanco_estoque_dto.h"

// One counted line on the cloud wire; its product travels as its id only.
class BalancoEstoqueItemContract : public contrato::Contrato<BalancoEstoqueItemDto> {
public:
    using Contrato::Contrato;
    static BalancoEstoqueItemContract novo() { return {}; }
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A stock count with its lines and chosen groups on the cloud wire.
class BalancoEstoqueContract : public contrato::Contrato<BalancoEstoqueDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"

// One item of a stock entry on the cloud wire; its product travels as its id.
class EntradaItemContract : public contrato::Contrato<EntradaItemDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A stock entry on the cloud wire. It writes the ids of its supplier and
// invoice and reads their whole records.
class EntradaContract : public contrato::Contrato<EntradaDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

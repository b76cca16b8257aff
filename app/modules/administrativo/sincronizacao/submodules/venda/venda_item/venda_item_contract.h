#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_item_dto.h"

// An add-on chosen for a sale line, inside its line.
class VendaItemComplementoItemContract : public contrato::Contrato<VendaItemComplementoItemDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A sale line with its add-ons and the move that brought it, if any. The
// seller travels as its id; its name is filled in where the sale is stored.
class VendaItemContract : public contrato::Contrato<VendaItemDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A multi-flavour composition; its lines are not on the wire (each names its
// composition instead).
class VendaItemComposicaoContract : public contrato::Contrato<VendaItemComposicaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

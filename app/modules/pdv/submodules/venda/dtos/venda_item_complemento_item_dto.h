/*
 * Plain value record that ties an add-on, with its own description, price and limits, to a sale
 * line through idVendaItem; cloning copies it member by member and equality compares every field.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/venda_dependencias.h"

// One add-on chosen for a sale line.
struct VendaItemComplementoItemDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVendaItem;
    std::optional<QString> idComplemento;
    QString descricao;
    double preco = 0;
    std::optional<QString> descricaoComplemento;
    std::optional<double> limiteMinimoComplemento;
    std::optional<double> limiteMaximoComplemento;

    VendaItemComplementoItemDto clone() const { return *this; }
    bool operator==(const VendaItemComplementoItemDto &) const = default;
};

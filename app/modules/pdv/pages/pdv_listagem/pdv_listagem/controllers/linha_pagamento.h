#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"

#include <QString>

#include <vector>

// The payment line of a listed sale, as the card and the report show it: the
// change taken off the cash entries in equal parts, entries of nothing left
// out, equal forms grouped in the order they first appear.
struct LinhaPagamento {
    struct Grupo {
        QString nome;
        int quantidade = 0;
        double soma = 0;
    };
    std::vector<Grupo> grupos;
    double total = 0;

    static LinhaPagamento of(const VendaSimpleDto &venda);
    // "Dinheiro (2) R$ 80,00" for each group, joined by the separator.
    QString texto(const QString &separador) const;
};

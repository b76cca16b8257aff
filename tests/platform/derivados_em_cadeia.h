#pragma once

// An entry's item whose quantity text is derived from another derived value
// (the decimals) and from the product linked later, whose own fields it then
// reads: a new product reaches the text by both ways at once.
#include "platform/observable/observable.h"

#include <QString>

#include <memory>

namespace derivados_em_cadeia {

struct Produto {
    QProperty<int> casas{3};
    QProperty<QString> unidade{QStringLiteral("KG")};
};

struct Item {
    QProperty<std::shared_ptr<Produto>> produto;
    QProperty<double> quantidade{2.25};
    QProperty<int> casas;
    QProperty<QString> display;
    observable::Reactions derivados;
    Item() {
        derivados << observable::derive(casas, [this] {
            if (const auto p = produto.value()) return p->casas.value();
            return 2;
        }) << observable::derive(display, [this] {
            const int c = casas.value();
            if (const auto p = produto.value()) return QString::number(quantidade.value(), 'f', c) + QLatin1Char(' ') + p->unidade.value();
            return QString::number(quantidade.value(), 'f', c);
        });
    }
};

// Another product (with `i % 4` decimals) and the quantity `i`, at once or in one batch.
inline void mudar(Item &item, int i, bool emLote) {
    auto p = std::make_shared<Produto>();
    p->casas = i % 4;
    if (emLote) {
        observable::Action lote;
        item.produto = p;
        item.quantidade = i;
    } else {
        item.produto = p;
        item.quantidade = i;
    }
}

}  // namespace derivados_em_cadeia

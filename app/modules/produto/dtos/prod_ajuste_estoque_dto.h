#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// One signed row of the stock ledger: its insert adds qtdAjuste to the
// product's stock on hand, a rewrite adds the change of quantity.
struct ProdAjusteEstoqueDto : IBaseDto {
    BaseDtoFields fields;
    QString idProduto;
    QString idDispositivo;
    double qtdAjuste = 0;
    std::optional<QString> idEntrada;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

struct ProdutoAjusteEstoqueFactory {
    // The row that takes `ajuste` back: a new key, no times, opposite quantity.
    static ProdAjusteEstoqueDto criarDesajuste(const ProdAjusteEstoqueDto &ajuste) {
        ProdAjusteEstoqueDto r;
        r.fields.id = generateUuidV1();
        r.idProduto = ajuste.idProduto;
        r.idDispositivo = ajuste.idDispositivo;
        r.idEntrada = ajuste.idEntrada;
        r.qtdAjuste = ajuste.qtdAjuste * -1;
        return r;
    }
};

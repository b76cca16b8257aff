#pragma once

#include "app/modules/produto/dtos/prod_ajuste_estoque_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IProdAjusteEstoqueRepositoryLocal {
public:
    virtual ~IProdAjusteEstoqueRepositoryLocal() = default;
};

// The stock ledger (table prod_ajuste_estoque). Its triggers are the only
// writers of produto.qtd_estoque besides the sale items': an insert adds the
// row's quantity and a rewrite of qtd_ajuste adds the difference, the sum
// kept at its decimals. A row is taken back by inserting its reversal
// (ProdutoAjusteEstoqueFactory), never by its deletion mark, so every
// device's stock follows the same rows.
class ProdAjusteEstoqueRepositoryLocal : public SingleTableRepositoryLocal<ProdAjusteEstoqueDto>,
                                         public IProdAjusteEstoqueRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("prod_ajuste_estoque"); }
    QVariantMap toMap(const ProdAjusteEstoqueDto &record) const override;
    ProdAjusteEstoqueDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);

    // `expressao`, the new stock of the product row being written, in SQL,
    // kept as ext::quantidadeSemRuido keeps it with the product's unit: every
    // quantity that reaches the ledger has no more decimals, so the sum is
    // the exact decimal sum, without the binary noise of the addition.
    static QString estoqueSemRuido(const QString &expressao);
};

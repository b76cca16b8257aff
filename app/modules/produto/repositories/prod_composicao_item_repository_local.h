/*
 * Splits access to the flavour rows into an interface with the two operations particular to this
 * table and a class that adds the row mapping for the generic single-table repository. The table
 * and trigger builders are static, so they can be registered as plain function pointers without an
 * instance.
 */
#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IProdComposicaoItemRepositoryLocal {
public:
    virtual ~IProdComposicaoItemRepositoryLocal() = default;
    virtual std::vector<ProdComposicaoItemDto> getByProdutoComposicao(const QString &idProdutoComposto) const = 0;
    // Default arguments follow the static type of the call, so this default and the one in the
    // class below have to stay the same.
    virtual void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) = 0;
};

// Flavours of multi-flavour products (table prod_composicao_item).
class ProdComposicaoItemRepositoryLocal : public SingleTableRepositoryLocal<ProdComposicaoItemDto>,
                                          public IProdComposicaoItemRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("prod_composicao_item"); }
    QVariantMap toMap(const ProdComposicaoItemDto &record) const override;
    ProdComposicaoItemDto fromMap(const QVariantMap &row) const override;
    // Live flavours of the product, each with its full flavour product, by
    // description without accents.
    std::vector<ProdComposicaoItemDto> getByProdutoComposicao(const QString &idProdutoComposto) const override;
    void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

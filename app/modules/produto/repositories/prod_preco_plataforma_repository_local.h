#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

// Per-platform sale prices of a product (table prod_preco_plataforma): at
// most one live row per product and platform while the cloud base is off.
class ProdPrecoPlataformaRepositoryLocal : public ChildTableRepositoryLocal<ProdPrecoPlataformaDto, ProdutoDto> {
public:
    QString getTableName() const override { return QStringLiteral("prod_preco_plataforma"); }
    std::vector<ProdPrecoPlataformaDto *> getItens(ProdutoDto &produto) const override;
    QVariantMap toMap(const ProdPrecoPlataformaDto &record) const override;
    ProdPrecoPlataformaDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

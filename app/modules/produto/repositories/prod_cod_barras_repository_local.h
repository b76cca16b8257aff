#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

// Barcodes of a product (table prod_cod_barras); read only inside the
// product query. Uniqueness is the table's trigger.
class ProdCodBarrasRepositoryLocal : public ChildTableRepositoryLocal<ProdCodBarrasDto, ProdutoDto> {
public:
    QString getTableName() const override { return QStringLiteral("prod_cod_barras"); }
    std::vector<ProdCodBarrasDto *> getItens(ProdutoDto &produto) const override;
    QVariantMap toMap(const ProdCodBarrasDto &record) const override;
    ProdCodBarrasDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

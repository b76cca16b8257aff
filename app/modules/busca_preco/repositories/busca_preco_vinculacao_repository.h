/*
 * Declares the repository for linked devices, which takes its storage work from the shared
 * single-table base. It supplies the table name, the conversion in both directions and the table
 * creation.
 */
#pragma once

#include "app/modules/busca_preco/dtos/busca_preco_vinculacao_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IBuscaPrecoVinculacaoRepository {
public:
    virtual ~IBuscaPrecoVinculacaoRepository() = default;
};

class BuscaPrecoVinculacaoRepository : public SingleTableRepositoryLocal<BuscaPrecoVinculacaoDto>,
                                       public IBuscaPrecoVinculacaoRepository {
public:
    QString getTableName() const override { return QStringLiteral("busca_preco_vinculacao"); }
    QVariantMap toMap(const BuscaPrecoVinculacaoDto &record) const override;
    BuscaPrecoVinculacaoDto fromMap(const QVariantMap &row) const override;
    static void create(Batch &batch);
};

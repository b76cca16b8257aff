/*
 * Declares a narrow interface for finding a unit by description and the local repository that
 * implements it along with row mapping, validation and the creation of its table and triggers.
 */
#pragma once

#include "app/modules/produto/dtos/prod_unidade_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IProdUnidadeRepositoryLocal {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IProdUnidadeRepositoryLocal() = default;
    // Live unit whose trimmed, upper-cased description equals `descricao`.
    virtual std::optional<ProdUnidadeDto> getByDescricaoNormalizada(const QString &descricao) const = 0;
};

// Units of measure (table prod_unidade), created with the eight seed units.
class ProdUnidadeRepositoryLocal : public SingleTableRepositoryLocal<ProdUnidadeDto>, public IProdUnidadeRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("prod_unidade"); }
    QVariantMap toMap(const ProdUnidadeDto &record) const override;
    ProdUnidadeDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdUnidadeDto &record, bool isCargaInicial = false) const override;
    std::optional<ProdUnidadeDto> getByDescricaoNormalizada(const QString &descricao) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

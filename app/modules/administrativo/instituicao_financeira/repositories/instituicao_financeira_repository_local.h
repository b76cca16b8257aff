/*
 * Declares the local store of institutions over the shared single-table base, adding the row
 * mapping, a fixed name order and the SQL for table and triggers.
 */
#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Has no operations yet to call through; it only allows destruction by this type.
class IInstituicaoFinanceiraRepositoryLocal {
public:
    virtual ~IInstituicaoFinanceiraRepositoryLocal() = default;
};

class InstituicaoFinanceiraRepositoryLocal : public SingleTableRepositoryLocal<InstituicaoFinanceiraDto>,
                                             public IInstituicaoFinanceiraRepositoryLocal {
public:
    // Has to match the name in the SQL of create and createTrigger.
    QString getTableName() const override { return QStringLiteral("instituicao_financeira"); }
    QVariantMap toMap(const InstituicaoFinanceiraDto &record) const override;
    InstituicaoFinanceiraDto fromMap(const QVariantMap &row) const override;
    // Always by name, whatever order is asked.
    std::vector<InstituicaoFinanceiraDto> getAll(const QueryOptions<InstituicaoFinanceiraDto> &options = {}) const override;

    // Static, so its address can be registered before any repository object exists.
    static void create(Batch &batch);
    // Live duplicates of name or CNPJ (blanks around ignored) are refused.
    static void createTrigger(Batch &batch);
};

#pragma once

#include "app/modules/administrativo/financeiro_config/dtos/financeiro_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IFinanceiroConfigRepositoryLocal {
public:
    virtual ~IFinanceiroConfigRepositoryLocal() = default;
};

class FinanceiroConfigRepositoryLocal : public SingleTableRepositoryLocal<FinanceiroConfigDto>,
                                        public IFinanceiroConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("financeiro_config"); }
    QVariantMap toMap(const FinanceiroConfigDto &record) const override;
    FinanceiroConfigDto fromMap(const QVariantMap &row) const override;
    // "Tipo de juros inválido." for a record without a type.
    void validate(const FinanceiroConfigDto &record, bool isCargaInicial = false) const override;

    // The table and its default row (simple interest, all zero).
    static void create(Batch &batch);
};

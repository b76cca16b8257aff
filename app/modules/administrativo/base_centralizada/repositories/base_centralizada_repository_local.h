#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// The one row of `base_centralizada` (created with its seed row by the schema).
class BaseCentralizadaRepositoryLocal : public SingleTableRepositoryLocal<BaseCentralizadaDto> {
public:
    QString getTableName() const override { return QStringLiteral("base_centralizada"); }
    QVariantMap toMap(const BaseCentralizadaDto &record) const override;
    BaseCentralizadaDto fromMap(const QVariantMap &row) const override;
    // The table and its seed row.
    static void create(Batch &batch);
};

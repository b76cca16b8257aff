/*
 * Stores the DF-e query cursor, with the base class doing the reads and writes and this class
 * supplying the table name, the row mapping and the table's creation.
 */
#pragma once

#include "app/modules/administrativo/dfe_config/dto/dfe_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IDfeConfigRepositoryLocal {
public:
    virtual ~IDfeConfigRepositoryLocal() = default;
};

class DfeConfigRepositoryLocal : public SingleTableRepositoryLocal<DfeConfigDto>, public IDfeConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_dfe"); }
    QVariantMap toMap(const DfeConfigDto &record) const override;
    DfeConfigDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
};

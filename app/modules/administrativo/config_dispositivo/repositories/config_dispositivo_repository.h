/*
 * Declares local storage for the device settings, built on the generic single-table repository
 * with a table name and two row conversions.
 */
#pragma once

#include "app/modules/administrativo/config_dispositivo/dtos/config_dispositivo_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IConfigDispositivoRepository {
public:
    virtual ~IConfigDispositivoRepository() = default;
};

// This terminal's own settings (table config_dispositivo, created with its
// one default row).
class ConfigDispositivoRepository : public SingleTableRepositoryLocal<ConfigDispositivoDto>,
                                    public IConfigDispositivoRepository {
public:
    // Has to match the name spelled out separately in create()'s SQL.
    QString getTableName() const override { return QStringLiteral("config_dispositivo"); }
    QVariantMap toMap(const ConfigDispositivoDto &record) const override;
    ConfigDispositivoDto fromMap(const QVariantMap &row) const override;

    // Static, because the schema registration takes its address without a repository object.
    static void create(Batch &batch);
};

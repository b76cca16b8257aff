/*
 * Ties the settings DTO to its table by giving SingleTableRepositoryLocal the table name and the
 * two row conversions.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IConfigMesasComandasRepositoryLocal {
public:
    virtual ~IConfigMesasComandasRepositoryLocal() = default;
};

// The settings row (table config_mesas_comandas).
class ConfigMesasComandasRepositoryLocal : public SingleTableRepositoryLocal<ConfigMesasComandasDto>,
                                           public IConfigMesasComandasRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_mesas_comandas"); }
    QVariantMap toMap(const ConfigMesasComandasDto &record) const override;
    ConfigMesasComandasDto fromMap(const QVariantMap &row) const override;
    // Static, so that it can be registered as a plain function before any repository object
    // exists.
    static void create(Batch &batch);
};

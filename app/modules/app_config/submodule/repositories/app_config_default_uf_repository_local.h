/*
 * Gives access to the per-state CPF defaults, through a small read interface and the shared
 * single-table repository.
 */
#pragma once

#include "app/modules/app_config/submodule/dtos/app_config_default_uf_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Lets callers read the defaults without depending on the table mapping.
class IAppConfigDefaultUfRepositoryLocal {
public:
    virtual ~IAppConfigDefaultUfRepositoryLocal() = default;
    virtual std::vector<AppConfigDefaultUfDto> getAll(const QueryOptions<AppConfigDefaultUfDto> &options = {}) const = 0;
};

// The 27 per-state CPF defaults, written once at creation.
class AppConfigDefaultUfRepositoryLocal : public SingleTableRepositoryLocal<AppConfigDefaultUfDto>,
                                          public IAppConfigDefaultUfRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("app_config_default_uf"); }
    QVariantMap toMap(const AppConfigDefaultUfDto &record) const override;
    AppConfigDefaultUfDto fromMap(const QVariantMap &row) const override;
    // Implements the interface by passing the options unchanged to the base class's getFull.
    std::vector<AppConfigDefaultUfDto> getAll(const QueryOptions<AppConfigDefaultUfDto> &options = {}) const override {
        return getFull(options);
    }
    // Queues the table and its rows together, in that order.
    static void create(Batch &batch);
};

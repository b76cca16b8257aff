#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <vector>

class IConfigComprovantesRepositoryLocal {
public:
    virtual ~IConfigComprovantesRepositoryLocal() = default;
};

// The receipt settings (table config_comprovantes, one row; a new database
// holds the default row).
class ConfigComprovantesRepositoryLocal : public SingleTableRepositoryLocal<ConfigComprovantesDto>,
                                          public IConfigComprovantesRepositoryLocal {
public:
    // The flag columns with their record members, in column order.
    struct Flag {
        const char *coluna;
        bool ConfigComprovantesDto::*membro;
    };
    static const std::vector<Flag> &flags();

    QString getTableName() const override { return QStringLiteral("config_comprovantes"); }
    QVariantMap toMap(const ConfigComprovantesDto &record) const override;
    ConfigComprovantesDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
};

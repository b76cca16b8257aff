#pragma once

#include "app/modules/app_config/dtos/app_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"


class IAppConfigRepository {
public:
    virtual ~IAppConfigRepository() = default;
    virtual void saveExibirProdutosPDVEmGrid(bool value) = 0;
};

// The one row of `app_config`. The remembered operator's password is kept
// only encrypted with the installation's data key (Encrypt).
class AppConfigRepositoryLocal : public SingleTableRepositoryLocal<AppConfigDto>, public IAppConfigRepository {
public:
    QString getTableName() const override { return QStringLiteral("app_config"); }
    QVariantMap toMap(const AppConfigDto &record) const override;
    AppConfigDto fromMap(const QVariantMap &row) const override;
    void saveExibirProdutosPDVEmGrid(bool value) override;

    static void create(Batch &batch);
    // Version written as the last shown release notes and minimum version of a new row.
    static QString currentVersion();
};

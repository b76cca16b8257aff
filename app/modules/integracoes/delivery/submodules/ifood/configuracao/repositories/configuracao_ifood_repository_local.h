#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IConfiguracaoIFoodRepositoryLocal {
public:
    virtual ~IConfiguracaoIFoodRepositoryLocal() = default;
};

class ConfiguracaoIFoodRepositoryLocal : public SingleTableRepositoryLocal<ConfiguracaoIFoodDto>,
                                         public IConfiguracaoIFoodRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_ifood"); }
    QVariantMap toMap(const ConfiguracaoIFoodDto &record) const override;
    ConfiguracaoIFoodDto fromMap(const QVariantMap &row) const override;
    // Both tokens are required, the access token checked first.
    void validate(const ConfiguracaoIFoodDto &record, bool isCargaInicial = false) const override;

    static void create(Batch &batch);
};

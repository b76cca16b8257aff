#pragma once

#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IConfiguracaoFiscalRepositoryLocal {
public:
    virtual ~IConfiguracaoFiscalRepositoryLocal() = default;
    virtual std::optional<ConfiguracaoFiscalDto> getFirst() const = 0;
};

// `config_fiscal`: one live row, created with CSOSN 500 and CST 99. An update
// that keeps CSOSN 500 is refused while an own-production product uses the
// defaults (trigger).
class ConfiguracaoFiscalRepositoryLocal : public SingleTableRepositoryLocal<ConfiguracaoFiscalDto>,
                                          public IConfiguracaoFiscalRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_fiscal"); }
    QVariantMap toMap(const ConfiguracaoFiscalDto &record) const override;
    ConfiguracaoFiscalDto fromMap(const QVariantMap &row) const override;
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return SingleTableRepositoryLocal::getFirst(); }

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

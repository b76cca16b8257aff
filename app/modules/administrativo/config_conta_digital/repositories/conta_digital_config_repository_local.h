#pragma once

#include "app/modules/administrativo/config_conta_digital/dtos/conta_digital_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IContaDigitalConfigRepository {
public:
    virtual ~IContaDigitalConfigRepository() = default;
    virtual std::optional<ContaDigitalConfigDto> getFirst() const = 0;
};

// `config_conta_digital`: no row until the first save. The token is kept
// protected (TokenProtegido) and comes back in the clear in the record.
class ContaDigitalConfigRepositoryLocal : public SingleTableRepositoryLocal<ContaDigitalConfigDto>,
                                          public IContaDigitalConfigRepository {
public:
    static void create(Batch &batch);
    QString getTableName() const override { return QStringLiteral("config_conta_digital"); }
    QVariantMap toMap(const ContaDigitalConfigDto &record) const override;
    ContaDigitalConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const ContaDigitalConfigDto &record, bool isCargaInicial = false) const override;
    std::optional<ContaDigitalConfigDto> getFirst() const override {
        return SingleTableRepositoryLocal<ContaDigitalConfigDto>::getFirst();
    }
};

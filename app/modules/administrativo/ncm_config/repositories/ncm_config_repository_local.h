#pragma once

#include "app/modules/administrativo/ncm_config/dtos/ncm_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class INcmConfigRepositoryLocal {
public:
    virtual ~INcmConfigRepositoryLocal() = default;
    // The live row of the code; a blank exception matches only rows without one.
    virtual std::optional<NcmConfigDto> getByNcm(const QString &codigoNcm, const QString &excecao) const = 0;
};

// `ncm_config` (created with the database core's tables; loaded in bulk by
// the tax-table loader).
class NcmConfigRepositoryLocal : public SingleTableRepositoryLocal<NcmConfigDto>, public INcmConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("ncm_config"); }
    QVariantMap toMap(const NcmConfigDto &record) const override;
    NcmConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const NcmConfigDto &record, bool isCargaInicial = false) const override;
    std::optional<NcmConfigDto> getByNcm(const QString &codigoNcm, const QString &excecao) const override;
};

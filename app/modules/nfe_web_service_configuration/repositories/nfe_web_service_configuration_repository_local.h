#pragma once

#include "app/modules/nfe_web_service_configuration/dto/nfe_web_service_configuration_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// `nfe_web_service`: local to each terminal, seeded at creation from the
// installation's address file; afterwards only NFC-e addresses left empty are
// filled in, at each opening of the file.
class NFeWebServiceConfigurationRepositoryLocal : public SingleTableRepositoryLocal<NFeWebServiceConfigurationDto> {
public:
    QString getTableName() const override { return QStringLiteral("nfe_web_service"); }
    QVariantMap toMap(const NFeWebServiceConfigurationDto &record) const override;
    NFeWebServiceConfigurationDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    // The shipped address file (108 rows: NFC-e first, states in order,
    // production before homologation).
    static QString assetPath();
    // The states' NFC-e consultation addresses (QR-code base and key
    // consultation) per state and environment; they fill the NFC-e rows.
    static QString consultaAssetPath();
    // Every live NFC-e row whose QR-code or key-consultation address is empty
    // gets the shipped one; an address already set stays as it is.
    static void preencherEnderecosConsulta(SqlExecutor &db, Batch &batch);
};

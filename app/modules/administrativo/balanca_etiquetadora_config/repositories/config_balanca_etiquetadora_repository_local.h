/*
 * Declares the local repository for the scale settings, which plugs the table name and the row
 * conversions into SingleTableRepositoryLocal and supplies the table's create step.
 */
#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/dtos/config_balanca_etiquetadora_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IConfigBalancaEtiquetadoraRepositoryLocal {
public:
    virtual ~IConfigBalancaEtiquetadoraRepositoryLocal() = default;
};

class ConfigBalancaEtiquetadoraRepositoryLocal : public SingleTableRepositoryLocal<ConfigBalancaEtiquetadoraDto>,
                                                 public IConfigBalancaEtiquetadoraRepositoryLocal {
public:
    // Must match the name in create and in the table registration.
    QString getTableName() const override { return QStringLiteral("config_balanca_etiquetadora"); }
    QVariantMap toMap(const ConfigBalancaEtiquetadoraDto &record) const override;
    // A stored mode or model outside the known values fails the read.
    ConfigBalancaEtiquetadoraDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
};

/*
 * Declares the repository for linked POS apps, adding the table's conversions, checks and schema
 * functions to the generic single-table base.
 */
#pragma once

#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IPagamentoIntegradoPOSRepositoryLocal {
public:
    virtual ~IPagamentoIntegradoPOSRepositoryLocal() = default;
};

// The POS apps linked to this device; never sent to the cloud.
class PagamentoIntegradoPOSRepositoryLocal : public SingleTableRepositoryLocal<PagamentoIntegradoPOSDto>,
                                             public IPagamentoIntegradoPOSRepositoryLocal {
public:
    // Must match the name in the registrations and in the SQL of the table and its trigger.
    QString getTableName() const override { return QStringLiteral("config_pagamento_integrado_pos"); }
    QVariantMap toMap(const PagamentoIntegradoPOSDto &record) const override;
    PagamentoIntegradoPOSDto fromMap(const QVariantMap &row) const override;
    void validate(const PagamentoIntegradoPOSDto &record, bool isCargaInicial = false) const override;

    // Both schema functions are static so they can be registered without an instance.
    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

/*
 * Declares the repository for this device's settings, with the generic record handling inherited
 * from the single-table base.
 */
#pragma once

#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Has no operations of its own, so code that reads or writes records takes the concrete class, as
// the service does.
class IPagamentoIntegradoConfigRepositoryLocal {
public:
    virtual ~IPagamentoIntegradoConfigRepositoryLocal() = default;
};

// This device's name and serial towards the POS apps (one row, local only).
class PagamentoIntegradoConfigRepositoryLocal : public SingleTableRepositoryLocal<PagamentoIntegradoConfigDto>,
                                                public IPagamentoIntegradoConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_pagamento_integrado"); }
    QVariantMap toMap(const PagamentoIntegradoConfigDto &record) const override;
    PagamentoIntegradoConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const PagamentoIntegradoConfigDto &record, bool isCargaInicial = false) const override;

    // Static because its address is handed to the table registration before any repository exists.
    static void create(Batch &batch);
};

/*
 * Stores this device's name and serial in a local table, converting between rows and DTOs and
 * rejecting incomplete records. The table is registered during static initialization, so its
 * creation function needs no repository instance. Column names are repeated in the SQL and both
 * conversions, and must change together.
 */
#include "app/modules/pagamento_integrado/repositories/pagamento_integrado_config_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable configTable(CreationOrder::config_pagamento_integrado, QStringLiteral("config_pagamento_integrado"),
                                       &PagamentoIntegradoConfigRepositoryLocal::create);

void PagamentoIntegradoConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_pagamento_integrado (
  id_config_pagamento_integrado TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome_dispositivo TEXT NOT NULL,
  serial_dispositivo TEXT NOT NULL
))"));
}

QVariantMap PagamentoIntegradoConfigRepositoryLocal::toMap(const PagamentoIntegradoConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome_dispositivo"), nullable(r.nomeDispositivo));
    m.insert(QStringLiteral("serial_dispositivo"), nullable(r.serialDispositivo));
    return m;
}

// A missing name or serial stays an empty optional here instead of becoming an empty string.
PagamentoIntegradoConfigDto PagamentoIntegradoConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    PagamentoIntegradoConfigDto d;
    d.fields = baseFromMap(row);
    d.nomeDispositivo = text(row, QStringLiteral("nome_dispositivo"));
    d.serialDispositivo = text(row, QStringLiteral("serial_dispositivo"));
    return d;
}

// Blank counts as missing, so "   " is rejected like an absent value. The flag is ignored: the
// same rules hold during an initial load.
void PagamentoIntegradoConfigRepositoryLocal::validate(const PagamentoIntegradoConfigDto &r, bool) const {
    if (r.nomeDispositivo.value_or(QString()).trimmed().isEmpty())
        throw AppException(QStringLiteral("Informe o nome do dispositivo."));
    if (r.serialDispositivo.value_or(QString()).trimmed().isEmpty())
        throw AppException(QStringLiteral("Informe o serial do dispositivo."));
}

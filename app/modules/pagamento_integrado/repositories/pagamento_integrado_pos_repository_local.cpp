/*
 * Stores the linked POS apps and lets a serial have only one live row at a time. Table and trigger
 * are registered separately during static initialization, each with its own order. Field checks
 * sit in the repository, while the uniqueness check sits in the database, where it sees the
 * existing rows.
 */
#include "app/modules/pagamento_integrado/repositories/pagamento_integrado_pos_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable posTable(CreationOrder::config_pagamento_integrado_pos,
                                    QStringLiteral("config_pagamento_integrado_pos"),
                                    &PagamentoIntegradoPOSRepositoryLocal::create);
static const RegisterTriggers posTriggers(TriggerOrder::config_pagamento_integrado_pos,
                                          QStringLiteral("config_pagamento_integrado_pos"),
                                          &PagamentoIntegradoPOSRepositoryLocal::createTrigger);

void PagamentoIntegradoPOSRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_pagamento_integrado_pos (
  id_config_pagamento_integrado_pos TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  serial TEXT NOT NULL,
  possui_pix INTEGER NOT NULL
))"));
}

// With a live row for serial "A1", a second live insert of "A1" aborts with the message; once the
// first row has a deletion date, the insert passes. The check does not leave out the row's own id,
// so changing a live row needs a plain UPDATE: an INSERT OR REPLACE would collide with the row
// itself.
void PagamentoIntegradoPOSRepositoryLocal::createTrigger(Batch &batch) {
    // Only live rows count: a removed app can be linked again.
    batch.add(QStringLiteral(
        "CREATE TRIGGER config_pagamento_integrado_pos_insert_validate BEFORE INSERT ON config_pagamento_integrado_pos "
        "WHEN new.data_hora_deletado IS NULL BEGIN SELECT RAISE(ABORT, 'Este POS já está vinculado com o seu "
        "dispositivo.') WHERE EXISTS (SELECT 1 FROM config_pagamento_integrado_pos p WHERE p.serial = new.serial AND "
        "p.data_hora_deletado IS NULL); END;"));
}

QVariantMap PagamentoIntegradoPOSRepositoryLocal::toMap(const PagamentoIntegradoPOSDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("serial"), r.serial);
    m.insert(QStringLiteral("possui_pix"), r.possuiPix ? 1 : 0);
    return m;
}

PagamentoIntegradoPOSDto PagamentoIntegradoPOSRepositoryLocal::fromMap(const QVariantMap &row) const {
    PagamentoIntegradoPOSDto d;
    d.fields = baseFromMap(row);
    d.nome = text(row, QStringLiteral("nome")).value_or(QString());
    d.serial = text(row, QStringLiteral("serial")).value_or(QString());
    // Only a stored 1 reads as true; null, 0 and other numbers give false.
    d.possuiPix = integer(row, QStringLiteral("possui_pix")).value_or(0) == 1;
    return d;
}

// Blank texts are refused here because NOT NULL in the table would still accept an empty string.
void PagamentoIntegradoPOSRepositoryLocal::validate(const PagamentoIntegradoPOSDto &r, bool) const {
    if (r.nome.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o nome do POS."));
    if (r.serial.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o serial do POS."));
}

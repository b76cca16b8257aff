/*
 * Keeps the payment-order settings and the linked POS apps in two local tables, with one
 * repository for each. Static objects hand each table's create function to the schema registry,
 * and toMap and fromMap translate between DTOs and rows. The common columns go through baseToMap
 * and baseFromMap, so only a table's own columns are handled here.
 */
#include "app/modules/ordem_pagamento/repositories/ordem_pagamento_config_repository_local.h"

#include "app/shared/database/schema_registry.h"

// These statics run at program start. C++ leaves the order between source files open, so a table's
// place in the sequence is given by its CreationOrder value.
static const RegisterTable configTable(CreationOrder::config_ordem_pagamento, QStringLiteral("config_ordem_pagamento"),
                                       &OrdemPagamentoConfigRepositoryLocal::create);
static const RegisterTable posTable(CreationOrder::config_ordem_pagamento_pos, QStringLiteral("config_ordem_pagamento_pos"),
                                    &OrdemPagamentoConfigPosRepositoryLocal::create);

// The column names here must match the keys used in toMap and fromMap; a change to one needs the
// same change in the others.
void OrdemPagamentoConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_ordem_pagamento (
  id_config_ordem_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_empresa INTEGER NOT NULL
))"));
}

QVariantMap OrdemPagamentoConfigRepositoryLocal::toMap(const OrdemPagamentoConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    // Without a company the value is a null QVariant, while the column is NOT NULL: set idEmpresa
    // before saving.
    m.insert(QStringLiteral("id_empresa"), r.idEmpresa ? QVariant(*r.idEmpresa) : QVariant());
    return m;
}

OrdemPagamentoConfigDto OrdemPagamentoConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    OrdemPagamentoConfigDto d;
    d.fields = baseFromMap(row);
    // A missing or null id_empresa leaves idEmpresa empty instead of turning it into 0.
    if (auto v = integer(row, QStringLiteral("id_empresa"))) d.idEmpresa = static_cast<int>(*v);
    return d;
}

void OrdemPagamentoConfigPosRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_ordem_pagamento_pos (
  id_config_ordem_pagamento_pos TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_pos INTEGER NOT NULL,
  nome TEXT NOT NULL,
  serial TEXT NOT NULL
))"));
}

// id_pos is the number the payment-order service gave the POS; the record's own key is among the
// common fields.
QVariantMap OrdemPagamentoConfigPosRepositoryLocal::toMap(const OrdemPagamentoConfigPosDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_pos"), r.idPos);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("serial"), r.serial);
    return m;
}

OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosRepositoryLocal::fromMap(const QVariantMap &row) const {
    OrdemPagamentoConfigPosDto d;
    d.fields = baseFromMap(row);
    // The table allows no nulls in these three columns, so the fallbacks 0 and "" matter only for
    // a row that lacks the column.
    d.idPos = static_cast<int>(integer(row, QStringLiteral("id_pos")).value_or(0));
    d.nome = text(row, QStringLiteral("nome")).value_or(QString());
    d.serial = text(row, QStringLiteral("serial")).value_or(QString());
    return d;
}

// Rows with a deletion time are not counted, so a POS that was unlinked can be linked again.
bool OrdemPagamentoConfigPosRepositoryLocal::existsByIdPos(int idPos) const {
    const auto rows = db()->query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM config_ordem_pagamento_pos WHERE id_pos = ? "
                                                 "AND data_hora_deletado IS NULL) AS exists_pos"),
                                  {idPos});
    // SELECT EXISTS answers one row holding 0 or 1; the isEmpty test keeps first() from being
    // called on an empty result.
    return !rows.isEmpty() && rows.first().value(QStringLiteral("exists_pos")).toInt() == 1;
}

// Gives nullopt when no row matches. No order is set, so if several rows share a serial, the
// caller can't count on which one comes back.
std::optional<OrdemPagamentoConfigPosDto> OrdemPagamentoConfigPosRepositoryLocal::getBySerial(const QString &serial) const {
    QueryOptions<OrdemPagamentoConfigPosDto> o;
    o.withWhere(QStringLiteral("serial = ?"), {serial}).withLimit(1);
    auto list = getAll(o);
    if (list.empty()) return std::nullopt;
    // The list is local and about to go, so the record is moved out rather than copied.
    return std::move(list.front());
}

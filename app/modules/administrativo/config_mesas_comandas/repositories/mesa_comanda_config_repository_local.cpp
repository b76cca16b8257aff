/*
 * Creates the mesa_config and comanda_config tables and converts their rows to and from the DTOs.
 * Each table is registered separately, with its own creation order, through a static object. Both
 * share the base columns and numero; only mesa_config has bloqueada and versao. A column added to
 * one table has to appear in its SQL, its toMap and its fromMap alike.
 */
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable mesaConfigTable(CreationOrder::mesa_config, QStringLiteral("mesa_config"),
                                           &MesaConfigRepositoryLocal::create);
static const RegisterTable comandaConfigTable(CreationOrder::comanda_config, QStringLiteral("comanda_config"),
                                              &ComandaConfigRepositoryLocal::create);

void MesaConfigRepositoryLocal::create(Batch &batch) {
    // The numero column has no UNIQUE constraint, so the database itself does not keep two rows
    // from sharing a number.
    batch.add(QStringLiteral(R"(CREATE TABLE mesa_config (
  id_mesa_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numero INTEGER NOT NULL,
  bloqueada INTEGER NOT NULL DEFAULT 0,
  versao INTEGER NOT NULL DEFAULT 1
))"));
}

void ComandaConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE comanda_config (
  id_comanda_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numero INTEGER NOT NULL
))"));
}

QVariantMap MesaConfigRepositoryLocal::toMap(const MesaConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("numero"), r.numero);
    m.insert(QStringLiteral("bloqueada"), r.bloqueada ? 1 : 0);
    // Written exactly as the DTO carries it; the increase happens earlier, in MesaConfigService.
    m.insert(QStringLiteral("versao"), r.versao);
    return m;
}

MesaConfigDto MesaConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    MesaConfigDto r;
    r.fields = baseFromMap(row);
    r.numero = int(integer(row, QStringLiteral("numero")).value_or(0));
    r.bloqueada = boolean(row, QStringLiteral("bloqueada"));
    // A row without a version counts as version 1, which is also the column default and the
    // initial value in MesaConfigStore.
    r.versao = int(integer(row, QStringLiteral("versao")).value_or(1));
    return r;
}

QVariantMap ComandaConfigRepositoryLocal::toMap(const ComandaConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("numero"), r.numero);
    return m;
}

ComandaConfigDto ComandaConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    ComandaConfigDto r;
    r.fields = baseFromMap(row);
    r.numero = int(integer(row, QStringLiteral("numero")).value_or(0));
    return r;
}

/*
 * Creates the single settings table with its default row and converts between that row and the
 * DTO. The shared columns go through baseToMap and baseFromMap, and only the screen flag is
 * handled here.
 */
#include "app/modules/administrativo/config_dispositivo/repositories/config_dispositivo_repository.h"

#include "app/shared/database/schema_registry.h"

// The constructor of this static object hands create() to the schema registry, so nothing else in
// the file calls it.
static const RegisterTable configDispositivoTable(CreationOrder::config_dispositivo, QStringLiteral("config_dispositivo"),
                                                  &ConfigDispositivoRepository::create);

void ConfigDispositivoRepository::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_dispositivo (
  id_config_dispositivo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT NOT NULL,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  manter_tela_sempre_ativa INTEGER NOT NULL DEFAULT 0
))"));
    // Queued after CREATE TABLE, which it depends on. The row starts with a fresh id, the current
    // time as creation time, and the flag at 0, so getFirst() has a row to find.
    batch.add(QStringLiteral("INSERT INTO config_dispositivo (id_config_dispositivo, data_hora_criado, data_hora_ultima_alteracao, "
                             "data_hora_deletado, manter_tela_sempre_ativa) VALUES (?, ?, NULL, NULL, 0)"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime())});
}

QVariantMap ConfigDispositivoRepository::toMap(const ConfigDispositivoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    // Stored as 1 or 0 to suit the INTEGER column.
    m.insert(QStringLiteral("manter_tela_sempre_ativa"), r.manterTelaSempreAtiva ? 1 : 0);
    return m;
}

ConfigDispositivoDto ConfigDispositivoRepository::fromMap(const QVariantMap &row) const {
    ConfigDispositivoDto d;
    d.fields = baseFromMap(row);
    d.manterTelaSempreAtiva = boolean(row, QStringLiteral("manter_tela_sempre_ativa"));
    return d;
}

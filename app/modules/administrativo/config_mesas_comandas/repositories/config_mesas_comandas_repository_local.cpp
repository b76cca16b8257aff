/*
 * Creates the config_mesas_comandas table and converts its rows to and from
 * ConfigMesasComandasDto. The static RegisterTable object hands the create function to the schema
 * registry, together with the table's name and its place in the creation order. The column names
 * in the SQL, in toMap and in fromMap have to agree, so a new setting needs a change in all three.
 */
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable configMesasComandasTable(CreationOrder::config_mesas_comandas,
                                                    QStringLiteral("config_mesas_comandas"),
                                                    &ConfigMesasComandasRepositoryLocal::create);

void ConfigMesasComandasRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_mesas_comandas (
  id_config_mesas_comandas TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0,
  tipo_atendimento INTEGER NOT NULL DEFAULT 0,
  pedir_localizacao INTEGER NOT NULL DEFAULT 0,
  limite_consumo_habilitado INTEGER NOT NULL DEFAULT 0,
  limite_consumo_valor REAL NOT NULL DEFAULT 0
))"));
}

QVariantMap ConfigMesasComandasRepositoryLocal::toMap(const ConfigMesasComandasDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("habilitado"), r.habilitado ? 1 : 0);
    // Stored as the enumerator's number, so renumbering the enum would change the meaning of rows
    // already saved.
    m.insert(QStringLiteral("tipo_atendimento"), enumValor(r.tipoAtendimento));
    m.insert(QStringLiteral("pedir_localizacao"), r.pedirLocalizacaoComanda ? 1 : 0);
    m.insert(QStringLiteral("limite_consumo_habilitado"), r.limiteConsumo.habilitado ? 1 : 0);
    m.insert(QStringLiteral("limite_consumo_valor"), r.limiteConsumo.valor);
    return m;
}

ConfigMesasComandasDto ConfigMesasComandasRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfigMesasComandasDto r;
    r.fields = baseFromMap(row);
    r.habilitado = boolean(row, QStringLiteral("habilitado"));
    const auto tipo = integer(row, QStringLiteral("tipo_atendimento"));
    // An empty column, or a number for which the lookup yields no enumerator, ends as mesas, so
    // the row still loads.
    r.tipoAtendimento = enumGetByValue<EnumTipoAtendimentoConfig>(tipo ? std::optional<int>(int(*tipo)) : std::nullopt)
                            .value_or(EnumTipoAtendimentoConfig::mesas);
    r.pedirLocalizacaoComanda = boolean(row, QStringLiteral("pedir_localizacao"));
    r.limiteConsumo.habilitado = boolean(row, QStringLiteral("limite_consumo_habilitado"));
    // A limit without a value reads as 0, the same as the column default.
    r.limiteConsumo.valor = real(row, QStringLiteral("limite_consumo_valor")).value_or(0);
    return r;
}

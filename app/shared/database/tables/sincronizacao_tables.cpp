/*
 * Defines the change queue, the sync state and two side tables, and builds the triggers that fill
 * the queue. A write to a watched table fires its trigger, which looks at base_centralizada at
 * that moment and, when the conditions hold, adds a row to sincronizacao within the same
 * transaction. Turning queueing on or off therefore takes a change of the state row, not new
 * triggers. The static objects at the end hand the create functions to the schema registry.
 */
#include "app/shared/database/tables/sincronizacao_tables.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

namespace SincronizacaoTables {

// AUTOINCREMENT never gives the id of a removed entry to a later one, so ids keep rising in the
// order of the changes.
void createSincronizacao(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE sincronizacao (
  id_sincronizacao INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  nome_entidade TEXT,
  id_entidade TEXT,
  operacao TEXT,
  data_hora TEXT
))"));
}

// `ativada` and `carga_inicial` start at 0, so no queue trigger adds anything until both have been
// set to 1.
void createBaseCentralizada(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE base_centralizada (
  id_base_centralizada TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_dispositivo TEXT,
  id_empresa TEXT,
  id_usuario TEXT,
  codigo_dispositivo INTEGER NOT NULL DEFAULT 1,
  ultimo_id_sincronizado INTEGER NOT NULL DEFAULT 0,
  data_ultima_sincronizacao TEXT,
  ativada INTEGER NOT NULL DEFAULT 0,
  sincronizando INTEGER NOT NULL DEFAULT 0,
  carga_inicial INTEGER NOT NULL DEFAULT 0,
  tabelas_sincronizadas TEXT,
  mensagem_erro TEXT
))"));
    // The state row is born with its table, leaving later code a row to update; columns not named
    // here take their defaults.
    batch.add(QStringLiteral("INSERT INTO base_centralizada (id_base_centralizada, data_hora_criado, id_dispositivo) "
                             "VALUES (?, ?, ?)"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime()),
               QStringLiteral("00000000-0000-0000-0000-000000000000")});
}

void createLinhaRefeitaConferencia(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE linha_refeita_conferencia (
  id_linha_refeita_conferencia TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tabela TEXT NOT NULL,
  chave TEXT NOT NULL,
  UNIQUE (tabela, chave)
))"));
}

// `envio` 1 for one of this terminal that could not go up, 0 for one of the
// cloud's this terminal could not keep; `chave` the record's id, when it has one.
void createCargaInicialDeixado(Batch &batch) {
    // SQLite treats NULLs as distinct in a UNIQUE constraint: the same `envio` and `descricao` can
    // repeat while `chave` is NULL, but not with an equal key.
    batch.add(QStringLiteral(R"(CREATE TABLE carga_inicial_deixado (
  id_carga_inicial_deixado INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  envio INTEGER NOT NULL DEFAULT 0,
  descricao TEXT NOT NULL,
  chave TEXT,
  UNIQUE (envio, descricao, chave)
))"));
}

// For ("sangria", "insert") the values are 'sangria', new.id_sangria, 'insert' and the local time.
// It reads `new`, so it fits INSERT and UPDATE triggers but not DELETE ones. The names are pasted
// in unquoted and must come from code. datetime() writes "2024-05-07 08:03:09", with a space and
// no milliseconds, unlike the text of dateTimeToIso.
QString insertIntoSql(const QString &table, const QString &operacao, const QString &nomeIdEntidade) {
    const QString key = nomeIdEntidade.isEmpty() ? QStringLiteral("id_") + table : nomeIdEntidade;
    return QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES ('") +
           table + QStringLiteral("', new.") + key + QStringLiteral(", '") + operacao +
           QStringLiteral("', datetime('now', 'localtime'));");
}

namespace {

// Only rows carrying this terminal's id_dispositivo count, so a row written here for another
// device is not queued. A NULL id matches nothing. The watched table needs that column, or its
// trigger fails.
const QString guard = QStringLiteral(
    "EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 1 AND id_dispositivo = new.id_dispositivo "
    "AND carga_inicial = 1)");

void createTriggerVenda(Batch &batch) {
    batch.add(QStringLiteral("CREATE TRIGGER sincronizacao_venda_insert AFTER INSERT ON venda WHEN ") + guard +
              QStringLiteral(" AND new.tipo_venda = 1 BEGIN ") + insertIntoSql(QStringLiteral("venda"), QStringLiteral("insert")) +
              QStringLiteral(" END;"));
    // UPDATE OF fires whenever the column is named in SET, even with the same value, hence the
    // comparison with `old`. IS NOT also works with NULL: from NULL to a date queues an 'update',
    // the same date again does not, nor does clearing it.
    batch.add(QStringLiteral("CREATE TRIGGER sincronizacao_venda_deletada AFTER UPDATE OF data_hora_deletado ON venda WHEN ") +
              guard +
              QStringLiteral(" AND new.data_hora_deletado IS NOT NULL AND new.data_hora_deletado IS NOT old.data_hora_deletado"
                             " AND new.tipo_venda <> 3 AND new.tipo_venda <> 2 BEGIN ") +
              insertIntoSql(QStringLiteral("venda"), QStringLiteral("update")) + QStringLiteral(" END;"));
    // Here the invoice's device decides, not the sale's: a sale of another terminal is queued when
    // it is linked to an invoice of this one. Setting the link to NULL finds no invoice and queues
    // nothing.
    batch.add(QStringLiteral(
                  "CREATE TRIGGER sincronizacao_vincular_venda_nota_fiscal AFTER UPDATE OF id_nota_fiscal ON venda WHEN "
                  "EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 1 AND carga_inicial = 1) "
                  "AND new.id_nota_fiscal IS NOT old.id_nota_fiscal "
                  "AND EXISTS (SELECT 1 FROM nota_fiscal WHERE nota_fiscal.id_nota_fiscal = new.id_nota_fiscal "
                  "AND nota_fiscal.id_dispositivo IN (SELECT id_dispositivo FROM base_centralizada)) "
                  "BEGIN INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES "
                  "('vincular_venda_nota_fiscal', new.id_venda, 'insert', datetime('now', 'localtime')); END;"));
}

}  // namespace

void createTrigger(Batch &batch, const QString &table) {
    if (table == QStringLiteral("venda")) {
        createTriggerVenda(batch);
        return;
    }
    batch.add(QStringLiteral("CREATE TRIGGER sincronizacao_") + table + QStringLiteral("_insert AFTER INSERT ON ") + table +
              QStringLiteral(" WHEN ") + guard + QStringLiteral(" BEGIN ") + insertIntoSql(table, QStringLiteral("insert")) +
              QStringLiteral(" END;"));
    // Any UPDATE fires this, whichever columns it sets, so three updates of a row leave three
    // entries. A soft delete travels as an update; a real DELETE has no trigger here and queues
    // nothing.
    batch.add(QStringLiteral("CREATE TRIGGER sincronizacao_") + table + QStringLiteral("_update AFTER UPDATE ON ") + table +
              QStringLiteral(" WHEN ") + guard + QStringLiteral(" BEGIN ") + insertIntoSql(table, QStringLiteral("update")) +
              QStringLiteral(" END;"));
}

}  // namespace SincronizacaoTables

static const RegisterTable baseCentralizadaTable(CreationOrder::base_centralizada, QStringLiteral("base_centralizada"),
                                                 &SincronizacaoTables::createBaseCentralizada);
static const RegisterTable sincronizacaoTable(CreationOrder::sincronizacao, QStringLiteral("sincronizacao"),
                                              &SincronizacaoTables::createSincronizacao);
// Shares its creation place with the queue; no foreign key joins these tables, so their order
// among themselves does not matter.
static const RegisterTable refeitaTable(CreationOrder::sincronizacao, QStringLiteral("linha_refeita_conferencia"),
                                        &SincronizacaoTables::createLinhaRefeitaConferencia);
static const RegisterTable deixadoTable(CreationOrder::sincronizacao, QStringLiteral("carga_inicial_deixado"),
                                         &SincronizacaoTables::createCargaInicialDeixado);
// The sale triggers: the sale tables register their own validation triggers,
// the queue owns these three.
static const RegisterTriggers vendaQueue(TriggerOrder::sincronizacaoVenda, QStringLiteral("sincronizacao_venda"),
                                         [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("venda")); });

/*
 * Adds a parent table, two child tables and a movement table, with their triggers, to the
 * application's schema. The registration objects at namespace scope do this in their constructors,
 * so the callbacks are known before a test opens a database. Each callback only appends SQL to the
 * Batch it receives; nothing runs until that batch is committed.
 */
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"
#include "tests/database/fixture.h"

namespace {

void createTestTables(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE teste_pai (
  id_teste_pai TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo INTEGER UNIQUE,
  descricao TEXT NOT NULL,
  valor REAL CONSTRAINT valor_positivo CHECK (valor >= 0)
))"));
    // One arg() call replaces both %1 marks, so teste_filho gets the key id_teste_filho.
    for (const char *name : {"teste_filho", "teste_outro"})
        batch.add(QStringLiteral("CREATE TABLE %1 (id_%1 TEXT PRIMARY KEY NOT NULL, data_hora_criado TEXT, "
                                 "data_hora_deletado TEXT, data_hora_ultima_alteracao TEXT, "
                                 "id_teste_pai TEXT REFERENCES teste_pai (id_teste_pai), descricao TEXT NOT NULL)")
                      .arg(QString::fromLatin1(name)));
    batch.add(QStringLiteral("CREATE TABLE teste_movimento (id_teste_movimento TEXT PRIMARY KEY NOT NULL, "
                             "data_hora_criado TEXT, data_hora_deletado TEXT, data_hora_ultima_alteracao TEXT, "
                             "id_dispositivo TEXT)"));
    // A second teste_pai makes SQLite fail after the real tables were created, so the failure
    // comes in the middle of the creation.
    if (failNextCreation()) batch.add(QStringLiteral("CREATE TABLE teste_pai (x)"));
}

void createTestTriggers(Batch &batch) {
    // Only inserts are checked: an update may still set descricao to 'recusar'.
    batch.add(QStringLiteral("CREATE TRIGGER teste_filho_insert_validate BEFORE INSERT ON teste_filho "
                             "WHEN new.descricao = 'recusar' BEGIN SELECT RAISE(ABORT, 'Item recusado pela validação.'); END;"));
}

const RegisterTable testTables(1000, QStringLiteral("teste_pai"), &createTestTables);
const RegisterTriggers testTriggers(1000, QStringLiteral("teste_filho"), &createTestTriggers);
const RegisterTriggers testQueue(1001, QStringLiteral("sincronizacao_teste_movimento"),
                                 [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("teste_movimento")); });

}  // namespace

// Upgrade step of schema 118: a customer's address may be without a city, as
// the cloud base keeps one (a pulled customer with such an address could not
// be stored before, and the pull stopped there for good).

#include "app/shared/database/migration.h"

namespace {

const RegisterMigrationStep passo118(118, [](MigrationContext &m) {
    // Files from 105 on hold the table (step 105 makes it for older ones). One
    // without it (what the rescue of a damaged file could not bring back) has
    // nothing to carry over: the completion after the steps creates it as a
    // new file has it.
    if (m.oldVersion >= 105 &&
        m.txn.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'cliente_endereco'").isEmpty())
        return;
    m.add(R"(CREATE TABLE cliente_endereco_dg_tmp (
  id_cliente_endereco TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  ponto_referencia TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE NOT NULL,
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL
);)");
    m.add(R"(INSERT INTO cliente_endereco_dg_tmp (id_cliente_endereco, data_hora_criado, data_hora_deletado,
  data_hora_ultima_alteracao, logradouro, numero, cep, complemento, ponto_referencia, bairro, id_cidade, id_cliente,
  principal, nome)
SELECT id_cliente_endereco, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, logradouro, numero, cep,
  complemento, ponto_referencia, bairro, id_cidade, id_cliente, principal, nome
FROM cliente_endereco;)");
    m.add("DROP TABLE cliente_endereco;");
    m.add("ALTER TABLE cliente_endereco_dg_tmp RENAME TO cliente_endereco;");
});

const UpgradableFrom desde117(117, 118);

}  // namespace

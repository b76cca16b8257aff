/*
 * Builds a version 1 database and moves it up through the steps, with the file itself as the only
 * thing the two functions share. The schema is written through a connection the caller has open,
 * while the steps run through a connection of their own, opened from the path. The order is schema
 * first, then the rows a test wants converted, then the steps. The starting version is an argument
 * and is not read from the file, so the caller has to keep track of it.
 */
#pragma once

// A file of the first releases (integer keys, the tables the early steps read
// and rebuild) and a way to carry it forward through the registered steps to
// any version, so that each version's rows can be written in that version's
// shape. No genuine old files exist: the shapes come from what the steps read.

#include "app/shared/database/database.h"
#include "app/shared/database/migration.h"

#include <QString>

#include <memory>

namespace upgrade {

// Needs an empty file: no CREATE TABLE here says IF NOT EXISTS, so a second call on the same file
// fails at app_config. It leaves the tables without rows; a caller inserts them afterwards,
// parents before children, with small integer keys.
inline void writeVersion1(SqlConnection &db) {
    // The spelling of this script is input for the steps, so a tidier name or type would change
    // what is being tested. Later versions no longer have ultimo_numero_ncfe in config_nfe or foto
    // in produto, and the unique pair (serie, numero) of nota_fiscal gives way to one that also
    // counts the model. References are written without ON UPDATE CASCADE, which the key conversion
    // adds. The stamp at the end sets the version by hand, since no step produces version 1.
    db.executeScript(QStringLiteral(R"(
CREATE TABLE app_config (
  id_app_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  hide_config_nota_fiscal INTEGER,
  fonte_ncm TEXT,
  tutorial_cadastro_automatico_produto INTEGER
);
CREATE TABLE impressora_config (
  id_impressora_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome_impressora TEXT,
  serial_impressora TEXT,
  porta_comunicacao TEXT,
  numero_colunas INTEGER NOT NULL DEFAULT 32,
  tamanho_bobina_impressora INTEGER NOT NULL,
  impressora_habilitada INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE cidade (
  id_cidade INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_cidade INTEGER NOT NULL,
  descricao TEXT NOT NULL,
  sigla_estado TEXT NOT NULL
);
CREATE TABLE dados_empresa (
  id_dados_empresa INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  razao_social TEXT,
  nome_fantasia TEXT,
  cnpj TEXT NOT NULL,
  inscricao_estadual TEXT,
  contato TEXT,
  fone TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade INTEGER REFERENCES cidade(id_cidade),
  email TEXT
);
CREATE TABLE cliente (
  id_cliente INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  email TEXT,
  cnpj TEXT,
  cpf TEXT,
  rg TEXT,
  fone TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade INTEGER REFERENCES cidade(id_cidade)
);
CREATE TABLE prod_unidade (
  id_prod_unidade INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  numero_casas_decimais INTEGER NOT NULL
);
CREATE TABLE prod_grupo (
  id_prod_grupo INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL
);
CREATE TABLE prod_subgrupo (
  id_prod_subgrupo INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  id_prod_grupo INTEGER NOT NULL REFERENCES prod_grupo(id_prod_grupo)
);
CREATE TABLE produto (
  id_produto INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  id_prod_unidade INTEGER NOT NULL REFERENCES prod_unidade(id_prod_unidade),
  id_prod_subgrupo INTEGER NOT NULL REFERENCES prod_subgrupo(id_prod_subgrupo),
  id_prod_grupo INTEGER NOT NULL REFERENCES prod_grupo(id_prod_grupo),
  preco_venda REAL NOT NULL DEFAULT 0,
  qtd_estoque DOUBLE,
  qtd_estoque_minimo DOUBLE,
  cst_icms TEXT,
  p_red_bc_efet_icms REAL,
  p_aliq_efet_icms REAL,
  cst_pis_cofins TEXT,
  ncm TEXT,
  ex_tipi TEXT,
  cest TEXT,
  origem_mercadoria INTEGER NOT NULL DEFAULT 0,
  foto BLOB
);
CREATE TABLE prod_cod_barras (
  id_prod_cod_barras INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_barra TEXT NOT NULL,
  id_produto INTEGER NOT NULL REFERENCES produto(id_produto)
);
CREATE TABLE nota_fiscal (
  id_nota_fiscal INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  is_ambiente_producao INTEGER,
  chave_acesso TEXT NOT NULL,
  serie INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  data_hora_emissao TEXT NOT NULL,
  cnf TEXT NOT NULL,
  valor_total REAL NOT NULL,
  xml_enviado_autorizacao BLOB,
  xml_retornado_autorizacao BLOB,
  protocolo_autorizacao INTEGER,
  c_msg TEXT,
  x_msg TEXT,
  xml_enviado_cancelamento BLOB,
  xml_retornado_cancelamento BLOB,
  protocolo_cancelamento INTEGER,
  situacao INTEGER NOT NULL,
  is_offline INTEGER,
  is_pendente INTEGER,
  is_arquivada INTEGER,
  CONSTRAINT nota_fiscal_numero_serie_ukey UNIQUE (serie, numero)
);
CREATE TABLE venda (
  id_venda INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  valor_total_bruto_itens REAL NOT NULL,
  valor_total_desconto_reais_itens REAL NOT NULL,
  valor_total_liquido_itens REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  informado_desconto_percentual_ou_reais INTEGER NOT NULL,
  valor_total_liquido REAL NOT NULL,
  valor_pago REAL NOT NULL,
  valor_troco REAL NOT NULL,
  id_cliente INTEGER REFERENCES cliente(id_cliente),
  cpf_cliente TEXT,
  cnpj_cliente TEXT,
  nome_cliente TEXT,
  logradouro_cliente TEXT,
  numero_cliente TEXT,
  cep_cliente TEXT,
  complemento_cliente TEXT,
  bairro_cliente TEXT,
  codigo_cidade_cliente INTEGER,
  descricao_cidade_cliente TEXT,
  codigo_estado_cidade_cliente INTEGER,
  sigla_estado_cidade_cliente TEXT,
  fone_cliente TEXT,
  email_cliente TEXT,
  cpf_nota_fiscal TEXT,
  id_nota_fiscal INTEGER UNIQUE REFERENCES nota_fiscal(id_nota_fiscal)
);
CREATE TABLE venda_item (
  id_venda_item INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda INTEGER NOT NULL REFERENCES venda(id_venda),
  id_produto INTEGER NOT NULL REFERENCES produto(id_produto),
  descricao TEXT NOT NULL,
  unidade TEXT NOT NULL,
  casas_decimais_unidade INTEGER NOT NULL,
  qtd REAL NOT NULL,
  valor_unitario REAL NOT NULL,
  valor_total_bruto REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  informado_desconto_percentual_ou_reais INTEGER NOT NULL,
  valor_total_liquido REAL NOT NULL,
  desconto_reais_operacao REAL NOT NULL,
  valor_total_operacao REAL NOT NULL,
  cancelado INTEGER NOT NULL
);
CREATE TABLE venda_forma_pagamento (
  id_venda_forma_pagamento INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda INTEGER NOT NULL REFERENCES venda(id_venda),
  forma_pagamento INTEGER NOT NULL,
  valor REAL NOT NULL
);
CREATE TABLE config_nfe (
  id_config_nfe INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL,
  vencimento TEXT,
  sujeito TEXT,
  certificado_digital_arquivo BLOB NOT NULL,
  id_csc INTEGER NOT NULL,
  csc TEXT NOT NULL,
  motivo_cancelamento_nfce TEXT NOT NULL,
  tipo_emissao_nfce INTEGER NOT NULL DEFAULT 1,
  justificativa_contingencia_nfce TEXT NOT NULL,
  serie_nfce INTEGER NOT NULL DEFAULT 1,
  ultimo_numero_ncfe INTEGER NOT NULL DEFAULT 0,
  cnpj_cpf_autorizado_obter_xml TEXT,
  data_hora_entrada_em_contingencia TEXT,
  ambiente INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE fechamento_caixa (
  id_fechamento_caixa INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_abertura TEXT NOT NULL,
  data_fechamento TEXT
);
CREATE TABLE fechamento_caixa_forma_pagamento (
  id_fechamento_caixa_forma_pagamento INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_fechamento_caixa INTEGER NOT NULL REFERENCES fechamento_caixa(id_fechamento_caixa),
  forma_pagamento INTEGER NOT NULL,
  valor REAL NOT NULL
);
CREATE TABLE sangria (
  id_sangria INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  valor REAL NOT NULL
);
CREATE TABLE suprimento (
  id_suprimento INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  valor REAL NOT NULL
);
CREATE TABLE config_fiscal (
  id_config_fiscal INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cst_icms TEXT NOT NULL,
  p_red_bc_efet_icms REAL,
  p_aliq_efet_icms REAL,
  cst_pis_cofins TEXT NOT NULL
);
CREATE TABLE ncm_config (
  id_ncm_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  sigla_estado TEXT NOT NULL,
  codigo_ncm TEXT NOT NULL,
  excecao TEXT NOT NULL,
  valor_tributos_nacional_federal REAL,
  valor_tributos_importados_federal REAL,
  valor_tributos_estadual REAL,
  valor_tributos_municipal REAL
);
CREATE TABLE nfe_web_service (
  id_nfe_web_service INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  uf TEXT NOT NULL,
  endereco TEXT NOT NULL
);
PRAGMA user_version = 1;
)"));
}

// Runs the registered steps above `from` up to `to` on the file as the
// upgrade does (one transaction, triggers aside), and stamps it `to`.
inline void runSteps(const QString &path, int from, int to) {
    // The Database owns this connection and closes it when the function returns, so a caller can
    // open the same path again straight away. A caller's own connection should be gone by now,
    // because the transaction below asks for the file exclusively.
    Database db(std::make_unique<SqlConnection>(path));
    // Has to come before the transaction: SQLite ignores a change of foreign_keys while one is
    // open. With enforcement on, dropping a table that others refer to first deletes its rows and
    // can fail on those references, which would stop a step that rebuilds a table.
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // One transaction covers the steps, the batch and the version stamp, so an exception from any
    // of them leaves neither half a schema nor a number that does not fit it.
    db.transaction(
        [&](Transaction &txn) {
            // Lives outside the context, which holds only its address, so it must stay in scope
            // until the commit below.
            Batch batch;
            // The context carries the whole range, so a step can see where the run began and ends.
            // Going from 1 to 80 in one call and stopping at 46 on the way therefore differ in
            // more than the number of transactions: the second call starts with 46 as its origin.
            MigrationContext context{txn, from, to, &batch, {}};
            // The lower bound is excluded and the upper one included: from 22 to 47 runs steps 23
            // to 47, since a file at 22 already has step 22 behind it. Steps run in the order in
            // which all() yields them; nothing is sorted here. With `to` not above `from` no step
            // runs, yet the stamp is still written, so a caller that must not lower the version
            // checks first, as EarlyFileTest::at does.
            for (const auto &[number, step] : MigrationSteps::all())
                if (number > from && number <= to) step(context);
            // Writes what the steps left queued. It goes through context.current and not through
            // the local batch, so it commits the batch the context points at once the last step is
            // done. It has to precede the end of the transaction to be part of it.
            context.current->commit(txn);
            txn.execute(QStringLiteral("PRAGMA user_version = %1").arg(to));
        },
        Database::Mode::Exclusive);
}

}  // namespace upgrade

// Upgrade steps of the first releases: printers, costs, fiscal voiding, the
// company and city tables, store credit, complements, delivery and the move to
// text keys for cloud synchronisation.

#include "app/shared/database/migration.h"
#include "app/shared/database/sqflite_migracao_quelto_cloud.h"
#include "app/shared/dtos/base_dto_fields.h"

namespace {

// The device key that rows get when they predate the device columns. Step 23 writes it into
// base_centralizada, into each copied sale and into the default of six more tables, so all of them
// agree on one device. The same text is spelled out in the prod_ajuste_estoque default further
// down, so a change here must be made there too.
const char *const kDispositivoPadrao = "00000000-0000-0000-0000-000000000000";

// Constructing this namespace-scope object registers the step at program start, so nothing refers
// to it by name. The lambda captures nothing and works only through the context it receives.
// Statements passed to m.add are queued and run in the order they were added, while m.txn acts on
// the database at once. Steps that mix the two depend on that difference.
const RegisterMigrationStep passo3(3, [](MigrationContext &m) {
    // Both counters are nullable with a default of 0, so configuration rows already present read 0
    // and not NULL after the upgrade.
    m.add("ALTER TABLE app_config ADD COLUMN numero_consultas_cadastro_automatico_produto_encontradas INTEGER DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN numero_consultas_cadastro_automatico_produto_nao_encontradas INTEGER DEFAULT 0;");
});

const RegisterMigrationStep passo4(4, [](MigrationContext &m) { m.add("ALTER TABLE app_config ADD COLUMN token_api TEXT;"); });

// The printer table is rebuilt by renaming the old one aside, creating the new shape, copying and
// dropping. The order is fixed: the new table can't take the name until the old one has given it
// up, and the old one must live until the copy has run.
const RegisterMigrationStep passo7(7, [](MigrationContext &m) {
    m.add("ALTER TABLE impressora_config RENAME TO tmp_impressora_config;");
    m.add(R"(CREATE TABLE impressora_config (
  id_impressora_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  is_bluetooth INTEGER NOT NULL DEFAULT 0,
  nome_impressora TEXT,
  serial_impressora TEXT,
  porta_comunicacao TEXT,
  velocidade_comunicacao TEXT,
  numero_colunas INTEGER NOT NULL DEFAULT 32,
  tamanho_bobina_impressora INTEGER NOT NULL,
  impressora_habilitada INTEGER NOT NULL DEFAULT 0
);)");
    // The select list is matched to the column list by position, and the leading literal 0 marks
    // each printer carried over as not bluetooth. Columns left out take their defaults: ids are
    // numbered afresh by AUTOINCREMENT, and the three dates, porta_comunicacao and
    // velocidade_comunicacao stay NULL.
    m.add("INSERT INTO impressora_config (is_bluetooth, nome_impressora, serial_impressora, numero_colunas, "
          "tamanho_bobina_impressora, impressora_habilitada) SELECT 0, nome_impressora, serial_impressora, "
          "numero_colunas, tamanho_bobina_impressora, impressora_habilitada FROM tmp_impressora_config;");
    m.add("DROP TABLE tmp_impressora_config;");
});

// SQLite accepts a NOT NULL column on a table that already has rows only with a non-null default,
// hence DEFAULT 0 throughout. DOUBLE and REAL give a column the same affinity in SQLite, so margem
// is stored like the costs beside it.
const RegisterMigrationStep passo8(8, [](MigrationContext &m) {
    m.add("ALTER TABLE produto ADD COLUMN preco_custo REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE produto ADD COLUMN outros_custos REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE produto ADD COLUMN margem DOUBLE NOT NULL DEFAULT 0;");
    // The sold item has its own copy of cost, other costs and margin, so a later change to the
    // product's figures does not by itself alter past sales. Items sold before this step read 0 in
    // all three.
    m.add("ALTER TABLE venda_item ADD COLUMN preco_custo_unitario REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_item ADD COLUMN outros_custos_unitario REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_item ADD COLUMN margem DOUBLE NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda ADD COLUMN observacao TEXT;");
});

const RegisterMigrationStep passo9(9, [](MigrationContext &m) {
    m.add("ALTER TABLE app_config ADD COLUMN ultimo_historico_versoes_exibido TEXT;");
});

// The table is rebuilt a second time to get rid of velocidade_comunicacao, which step 7 had
// created. The remaining columns keep their definitions, and the rename, create, copy and drop
// must stay in that order as they do there.
const RegisterMigrationStep passo11(11, [](MigrationContext &m) {
    m.add("ALTER TABLE impressora_config RENAME TO tmp_impressora_config;");
    m.add(R"(CREATE TABLE impressora_config (
  id_impressora_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  is_bluetooth INTEGER NOT NULL DEFAULT 0,
  nome_impressora TEXT,
  serial_impressora TEXT,
  porta_comunicacao TEXT,
  numero_colunas INTEGER NOT NULL DEFAULT 32,
  tamanho_bobina_impressora INTEGER NOT NULL,
  impressora_habilitada INTEGER NOT NULL DEFAULT 0
);)");
    // Unlike the copy in step 7, this one carries porta_comunicacao, since the table being
    // replaced has had that column since then. The ids and dates are not in the list, so the
    // printers are numbered again and their dates stay NULL.
    m.add("INSERT INTO impressora_config (is_bluetooth, nome_impressora, serial_impressora, porta_comunicacao, "
          "numero_colunas, tamanho_bobina_impressora, impressora_habilitada) SELECT 0, nome_impressora, "
          "serial_impressora, porta_comunicacao, numero_colunas, tamanho_bobina_impressora, impressora_habilitada "
          "FROM tmp_impressora_config;");
    m.add("DROP TABLE tmp_impressora_config;");
});

const RegisterMigrationStep passo12(12, [](MigrationContext &m) {
    // Each end of a voided range is unique within its series and model. With a row for series 1,
    // model 65, numbers 10 to 20, a second row for the same series and model that starts at 10 is
    // refused whatever its end, and so is one that ends at 20. The dates and XML of the answer are
    // nullable, so a row can be stored before the answer is known.
    m.add(R"(CREATE TABLE nota_fiscal_inutilizacao (
  id_nota_fiscal_inutilizacao INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numeracao_inicial INTEGER NOT NULL,
  numeracao_final INTEGER NOT NULL,
  modelo INTEGER NOT NULL,
  serie INTEGER NOT NULL,
  justificativa TEXT NOT NULL,
  data_inutilizacao TEXT NOT NULL,
  data_recebimento TEXT,
  xml_enviado BLOB,
  xml_retornado BLOB,
  protocolo INTEGER,
  CONSTRAINT nota_fiscal_serie_modelo_numeracao_inicial_ukey UNIQUE (serie, modelo, numeracao_inicial),
  CONSTRAINT nota_fiscal_serie_modelo_numeracao_final_ukey UNIQUE (serie, modelo, numeracao_final)
);)");
    // The address table holds reference data that is filled again below, so it is thrown away and
    // not converted. IF EXISTS lets the step run on a database that never had it.
    m.add("DROP TABLE IF EXISTS nfe_web_service;");
    m.add(R"(CREATE TABLE nfe_web_service (
  id_nfe_web_service INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  uf TEXT NOT NULL,
  ambiente INTEGER NOT NULL,
  versao TEXT NOT NULL,
  endereco_qrcode TEXT NOT NULL,
  endereco_danfe TEXT NOT NULL,
  endereco_nfe_autorizacao TEXT NOT NULL,
  endereco_nfe_consulta TEXT NOT NULL,
  endereco_nfe_recepcao_evento TEXT NOT NULL,
  endereco_nfe_inutilizacao TEXT NOT NULL
);)");
    // The NFC-e addresses a new file gets, for the states served then.
    static const QStringList columns{"uf", "ambiente", "versao", "endereco_qrcode", "endereco_danfe",
                                     "endereco_nfe_autorizacao", "endereco_nfe_consulta",
                                     "endereco_nfe_recepcao_evento", "endereco_nfe_inutilizacao"};
    // The same column list drives both the read and the insert, so values and names can't drift
    // apart. The table made here has no modelo column, so the filter on '65' has to be applied
    // while reading; without it, rows for other models would land here with nothing to tell them
    // apart. The key is left out of the list and is assigned by AUTOINCREMENT.
    addRows(m.batch(), QStringLiteral("nfe_web_service"), columns,
            freshRows(m.freshSchema(), QStringLiteral("nfe_web_service"), columns,
                      QStringLiteral("modelo = '65' AND uf NOT IN ('CE', 'SC') ORDER BY uf, ambiente")));
});

const RegisterMigrationStep passo13(13, [](MigrationContext &m) {
    m.add("ALTER TABLE impressora_config ADD COLUMN configuracao INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN tutorial_importar_cliente INTEGER DEFAULT 0;");
});

const RegisterMigrationStep passo14(14, [](MigrationContext &m) { m.add("ALTER TABLE app_config ADD COLUMN versao_minima TEXT;"); });

// The company table is rebuilt because two columns change name, cnpj to cpf_cnpj and nome_fantasia
// to nome, and because uniqueness is declared on columns, which ALTER TABLE can't add in SQLite.
// Unique columns may still hold NULL in several rows.
const RegisterMigrationStep passo15(15, [](MigrationContext &m) {
    m.add("ALTER TABLE dados_empresa RENAME TO tmp_dados_empresa;");
    m.add(R"(CREATE TABLE dados_empresa (
  id_dados_empresa INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  razao_social TEXT UNIQUE,
  nome TEXT UNIQUE,
  cpf_cnpj TEXT NOT NULL,
  inscricao_estadual TEXT,
  contato TEXT,
  fone TEXT UNIQUE,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade INTEGER REFERENCES cidade(id_cidade),
  email TEXT
);)");
    // The select reads the old names in the order of the new ones: nome_fantasia fills nome and
    // cnpj fills cpf_cnpj. Changing the order of one list without the other would put values in
    // the wrong columns without an error, since nearly all of them are text. A row whose cnpj is
    // NULL would be refused by the NOT NULL on cpf_cnpj and stop the copy.
    m.add("INSERT INTO dados_empresa (razao_social, nome, cpf_cnpj, inscricao_estadual, contato, fone, logradouro, "
          "numero, cep, complemento, bairro, id_cidade, email, data_hora_criado, data_hora_ultima_alteracao) "
          "SELECT razao_social, nome_fantasia, cnpj, inscricao_estadual, contato, fone, logradouro, numero, cep, "
          "complemento, bairro, id_cidade, email, data_hora_criado, data_hora_ultima_alteracao FROM tmp_dados_empresa;");
    m.add("DROP TABLE tmp_dados_empresa;");
});

// Here the new table is built under the temporary name and takes the real one last, the reverse of
// the printer rebuilds. The copy includes id_cidade, so rows elsewhere that point at a city, such
// as dados_empresa.id_cidade, still find the same one afterwards.
const RegisterMigrationStep passo16(16, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE tmp_cidade (
  id_cidade INTEGER PRIMARY KEY AUTOINCREMENT,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_cidade INTEGER NOT NULL,
  descricao TEXT NOT NULL,
  sigla_estado TEXT NOT NULL
);)");
    m.add("INSERT INTO tmp_cidade (id_cidade, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
          "codigo_cidade, descricao, sigla_estado) SELECT id_cidade, data_hora_criado, data_hora_deletado, "
          "data_hora_ultima_alteracao, codigo_cidade, descricao, sigla_estado FROM cidade;");
    // This must come after the copy, as it is the only place the cities were held until then, and
    // before the rename, which fails while a table named cidade exists.
    m.add("DROP TABLE cidade;");
    m.add("ALTER TABLE tmp_cidade RENAME TO cidade;");
});

const RegisterMigrationStep passo17(17, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE financeiro_config (
  id_financeiro_config INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_juros INTEGER NOT NULL DEFAULT 0,
  juros_percentual REAL NOT NULL DEFAULT 0,
  multa_percentual REAL NOT NULL DEFAULT 0,
  carencia INTEGER NOT NULL DEFAULT 0
);)");
    // Only the creation date is given, so the row takes 0 for interest type, interest, penalty and
    // grace days from the defaults just declared. After this step the table has exactly one row to
    // read or edit.
    m.batch().add(QStringLiteral("INSERT INTO financeiro_config (data_hora_criado) VALUES ('%1');").arg(migrationNow()));
    m.add(R"(CREATE TABLE conta_pagar_receber (
  id_conta_pagar_receber INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_conta INTEGER NOT NULL,
  id_cliente INTEGER REFERENCES cliente(id_cliente),
  id_venda INTEGER REFERENCES venda(id_venda),
  id_venda_forma_pagamento INTEGER REFERENCES venda_forma_pagamento(id_venda_forma_pagamento),
  positiva_negativa INTEGER NOT NULL,
  valor REAL NOT NULL,
  vencimento TEXT,
  documento TEXT
);)");
    // Interest type, percentages and grace are stored with each receipt next to the resulting
    // amounts. A later edit of financeiro_config therefore leaves the terms of receipts already
    // made as they were.
    m.add(R"(CREATE TABLE recebimento_pagamento (
  id_recebimento_pagamento INTEGER PRIMARY KEY AUTOINCREMENT,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda INTEGER NOT NULL REFERENCES venda(id_venda),
  id_conta_pagar_receber INTEGER NOT NULL REFERENCES conta_pagar_receber(id_conta_pagar_receber),
  valor REAL NOT NULL,
  carencia INTEGER NOT NULL,
  tipo_juros INTEGER NOT NULL,
  juros_percentual REAL NOT NULL,
  juros_reais REAL NOT NULL,
  multa_percentual REAL NOT NULL,
  multa_reais REAL NOT NULL,
  valor_liquido REAL NOT NULL,
  data_liquidacao TEXT NOT NULL,
  valor_liquidado REAL NOT NULL
);)");
    m.add(R"(CREATE TABLE prod_complemento (
  id_prod_complemento INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  limite_minimo REAL DEFAULT 1,
  limite_maximo REAL DEFAULT 1,
  id_prod_subgrupo INTEGER NOT NULL REFERENCES prod_subgrupo(id_prod_subgrupo)
);)");
    m.add(R"(CREATE TABLE prod_complemento_item (
  id_prod_complemento_item INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  preco REAL DEFAULT 0,
  id_prod_complemento INTEGER NOT NULL REFERENCES prod_complemento(id_prod_complemento)
);)");
    // The description, price and limits are copied into the sale instead of being read through
    // id_prod_complemento, so changing or deleting the complement does not rewrite what was sold.
    // The reference itself may be NULL; the sale item may not.
    m.add(R"(CREATE TABLE venda_item_complemento_item (
  id_venda_item_complemento_item INTEGER PRIMARY KEY AUTOINCREMENT,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda_item INTEGER NOT NULL REFERENCES venda_item(id_venda_item),
  id_prod_complemento INTEGER REFERENCES prod_complemento(id_prod_complemento),
  descricao TEXT,
  preco REAL,
  descricao_complemento TEXT,
  limite_minimo_complemento DOUBLE,
  limite_maximo_complemento DOUBLE
);)");
    m.add("ALTER TABLE venda ADD COLUMN valor_total_complementos_itens REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN vencimento TEXT;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN valor_recebimento REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN valor_venda REAL NOT NULL DEFAULT 0;");
    // The new column has just been filled with 0 for old payments, so this must follow its ALTER.
    // A payment of 50 made before the upgrade ends with valor_venda 50 and valor_recebimento 0,
    // that is, wholly for the sale.
    m.add("UPDATE venda_forma_pagamento SET valor_venda = valor;");
    m.add("ALTER TABLE venda ADD COLUMN valor_total_liquido_recebimentos REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda ADD COLUMN valor_total REAL NOT NULL DEFAULT 0;");
    // Old sales have no receipts in them, so the total equals the net amount: valor_total_liquido
    // 80 gives valor_total 80, with valor_total_liquido_recebimentos left at its default of 0.
    m.add("UPDATE venda SET valor_total = valor_total_liquido;");
});

const RegisterMigrationStep passo18(18, [](MigrationContext &m) {
    // Children of deleted parents are deleted too; the complements' options
    // run twice so those of complements deleted just before go as well.
    static const char *const opcoes =
        "UPDATE prod_complemento_item SET data_hora_deletado = datetime('now', 'localtime') WHERE data_hora_deletado "
        "IS NULL AND id_prod_complemento IN (SELECT id_prod_complemento FROM prod_complemento WHERE "
        "data_hora_deletado IS NOT NULL);";
    // Like each update in this step, it touches only rows whose data_hora_deletado is still NULL,
    // so rows deleted earlier keep their original date. The date written is that of the upgrade,
    // in local time, and not the parent's.
    m.add("UPDATE prod_cod_barras SET data_hora_deletado = datetime('now', 'localtime') WHERE data_hora_deletado IS "
          "NULL AND id_produto IN (SELECT id_produto FROM produto WHERE data_hora_deletado IS NOT NULL);");
    // This has to run before the complements are handled, because they look at the subgroup's
    // deletion date. For a deleted group the mark travels down one level per statement: group to
    // subgroup here, subgroup to complement next, and complement to option in the last run of
    // opcoes.
    m.add("UPDATE prod_subgrupo SET data_hora_deletado = datetime('now', 'localtime') WHERE data_hora_deletado IS "
          "NULL AND id_prod_grupo IN (SELECT id_prod_grupo FROM prod_grupo WHERE data_hora_deletado IS NOT NULL);");
    m.add(opcoes);
    m.add("UPDATE venda_item SET data_hora_deletado = datetime('now', 'localtime') WHERE data_hora_deletado IS NULL "
          "AND id_venda IN (SELECT id_venda FROM venda WHERE data_hora_deletado IS NOT NULL);");
    m.add("UPDATE prod_complemento SET data_hora_deletado = datetime('now', 'localtime') WHERE data_hora_deletado IS "
          "NULL AND id_prod_subgrupo IN (SELECT id_prod_subgrupo FROM prod_subgrupo WHERE data_hora_deletado IS NOT "
          "NULL);");
    m.add(opcoes);
});

const RegisterMigrationStep passo19(19, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE configuracao_ifood (
  id_configuracao_ifood TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  username TEXT NOT NULL,
  password TEXT NOT NULL,
  aceitar_pedido_automaticamente INTEGER,
  token TEXT,
  merchant_id TEXT,
  catalog_id TEXT
);)");
    // These columns have no default, so products already present hold NULL and not 0. Code that
    // reads vendido_no_ifood has to treat NULL as a possible value.
    m.add("ALTER TABLE produto ADD COLUMN vendido_no_ifood INTEGER;");
    m.add("ALTER TABLE produto ADD COLUMN id_produto_ifood TEXT;");
    m.add("ALTER TABLE prod_grupo ADD COLUMN id_prod_grupo_ifood TEXT;");
    m.add(R"(CREATE TABLE taxa_delivery (
  id_taxa_delivery TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  valor REAL NOT NULL DEFAULT 0
);)");
    m.add(R"(CREATE TABLE sincronizacao_ifood (
  id_sincronizacao_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  nome_entidade TEXT NOT NULL,
  id_entidade TEXT NOT NULL
);)");
    // SQLite adds one column per ALTER TABLE, hence the loop. Column definitions can't be bound as
    // parameters, so they are inserted as text, which works here because they are fixed literals.
    // None has a default, and sales already stored read NULL in all of them until the next update
    // fills two.
    for (const char *column :
         {"tipo_venda INTEGER", "data_hora_finalizada TEXT", "id_cidade_cliente INTEGER", "delivery_taxa_nome TEXT",
          "delivery_taxa_valor REAL", "delivery_status INTEGER", "delivery_status_data_hora TEXT",
          "delivery_tipo_entrega INTEGER", "delivery_momento_cobranca INTEGER",
          "delivery_forma_pagamento_entrega INTEGER", "delivery_troco REAL", "delivery_bandeira_cartao TEXT",
          "delivery_ifood_cancelado_pelo_ifood INTEGER", "delivery_ifood_id TEXT", "delivery_ifood_reference TEXT",
          "delivery_ifood_codigo TEXT", "delivery_ifood_motivo_cancelamento TEXT",
          "delivery_ifood_consumidor_solicitou_cancelamento INTEGER"})
        m.batch().add(QStringLiteral("ALTER TABLE venda ADD COLUMN %1;").arg(QLatin1String(column)));
    // Without a WHERE this marks every sale stored so far as type 1 and finished at the moment it
    // was created. It needs tipo_venda and data_hora_finalizada, so it can't move above the loop
    // that adds them.
    m.add("UPDATE venda SET tipo_venda = ?, data_hora_finalizada = data_hora_criado;", {1});
    m.add("ALTER TABLE prod_complemento ADD COLUMN id_prod_complemento_ifood TEXT;");
    m.add("ALTER TABLE prod_complemento_item ADD COLUMN id_prod_complemento_item_ifood TEXT;");
    m.add(R"(CREATE TABLE order_error_ifood (
  id_order_error_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id TEXT NOT NULL,
  json TEXT NOT NULL,
  error TEXT NOT NULL
);)");
    m.add("ALTER TABLE venda_item ADD COLUMN taxa_entrega_reais_operacao REAL NOT NULL DEFAULT 0;");
    // The default of 1 means a configuration that already exists comes out of the upgrade with the
    // flag on.
    m.add("ALTER TABLE config_nfe ADD COLUMN nfc_habilitada INTEGER NOT NULL DEFAULT 1;");
});

// No row is inserted, so the table stays empty until a configuration is saved. is_habilitado
// defaults to 0, and the key, city and holder are nullable, so a row can be saved before it is
// complete.
const RegisterMigrationStep passo20(20, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_pix (
  id_config_pix INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  chave_pix TEXT,
  cidade TEXT,
  titular_conta TEXT,
  descricao TEXT,
  is_habilitado INTEGER NOT NULL DEFAULT 0,
  tipo_chave INTEGER NOT NULL DEFAULT 0
);)");
});

const RegisterMigrationStep passo21(21, [](MigrationContext &m) {
    m.add("UPDATE nfe_web_service SET endereco_danfe = replace(endereco_danfe, 'https', 'http'), "
          "endereco_nfe_autorizacao = replace(endereco_nfe_autorizacao, 'https', 'http'), "
          "endereco_nfe_consulta = replace(endereco_nfe_consulta, 'https', 'http'), "
          "endereco_nfe_recepcao_evento = replace(endereco_nfe_recepcao_evento, 'https', 'http'), "
          "endereco_nfe_inutilizacao = replace(endereco_nfe_inutilizacao, 'https', 'http') WHERE uf = 'MG';");
});

const RegisterMigrationStep passo22(22, [](MigrationContext &m) {
    // The table from step 19 is dropped without a copy: the new one requires an access token and a
    // refresh token, and the old rows have neither in that form. The integration therefore starts
    // without a configuration after this step.
    m.add("DROP TABLE IF EXISTS configuracao_ifood;");
    m.add(R"(CREATE TABLE config_ifood (
  id_config_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  aceitar_pedido_automaticamente INTEGER,
  access_token TEXT NOT NULL,
  refresh_token TEXT NOT NULL,
  merchant_id TEXT,
  catalog_id TEXT,
  ifood_habilitado INTEGER NOT NULL DEFAULT 1
);)");
    // Step 23 names these three columns when it copies the sales, so they have to exist in venda
    // by then.
    m.add("ALTER TABLE venda ADD COLUMN delivery_ifood_agendado INTEGER;");
    m.add("ALTER TABLE venda ADD COLUMN delivery_ifood_agendado_data_hora_inicio TEXT;");
    m.add("ALTER TABLE venda ADD COLUMN delivery_ifood_agendado_data_hora_final TEXT;");
});

// Columns both shapes of `venda` around step 23 hold (the device columns and
// the sale code are new).
const char *const kColunasVendaAntiga =
    "id_venda, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, data_hora_finalizada, "
    "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
    "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
    "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, id_cliente, "
    "cpf_cliente, cnpj_cliente, nome_cliente, logradouro_cliente, numero_cliente, cep_cliente, complemento_cliente, "
    "bairro_cliente, id_cidade_cliente, codigo_cidade_cliente, descricao_cidade_cliente, "
    "codigo_estado_cidade_cliente, sigla_estado_cidade_cliente, fone_cliente, email_cliente, cpf_nota_fiscal, "
    "observacao, id_nota_fiscal, tipo_venda, delivery_taxa_nome, delivery_taxa_valor, delivery_status, "
    "delivery_status_data_hora, delivery_tipo_entrega, delivery_momento_cobranca, delivery_forma_pagamento_entrega, "
    "delivery_troco, delivery_bandeira_cartao, delivery_ifood_cancelado_pelo_ifood, delivery_ifood_id, "
    "delivery_ifood_reference, delivery_ifood_codigo, delivery_ifood_motivo_cancelamento, "
    "delivery_ifood_consumidor_solicitou_cancelamento, delivery_ifood_agendado, "
    "delivery_ifood_agendado_data_hora_inicio, delivery_ifood_agendado_data_hora_final";

// The product columns that exist both before and after the rebuild in step 23. The list is used
// for both the insert and the select, so its order matters only to itself. A name absent from the
// old table makes the copy fail, while a column forgotten here would lose its values or, if it is
// NOT NULL without a default, stop the copy. codigo_produto is left out because it is new.
const char *const kColunasProdutoAntigo =
    "id_produto, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, descricao, id_prod_unidade, "
    "id_prod_subgrupo, id_prod_grupo, preco_custo, outros_custos, margem, preco_venda, qtd_estoque, "
    "qtd_estoque_minimo, cst_icms, p_red_bc_efet_icms, p_aliq_efet_icms, cst_pis_cofins, ncm, ex_tipi, cest, "
    "origem_mercadoria, foto, vendido_no_ifood, id_produto_ifood";

const RegisterMigrationStep passo23(23, [](MigrationContext &m) {
    // AUTOINCREMENT never hands out an id again, even after rows are deleted, so ids keep the
    // order in which entries were queued. Later steps add to this table to have rows sent again.
    m.add(R"(CREATE TABLE sincronizacao (
  id_sincronizacao INTEGER PRIMARY KEY AUTOINCREMENT,
  nome_entidade TEXT,
  id_entidade TEXT,
  operacao TEXT,
  data_hora TEXT
);)");
    m.add(R"(CREATE TABLE base_centralizada (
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
);)");
    // numero_serie_nfce is unique but nullable: two devices can't share a series, while many may
    // have none.
    m.add(R"(CREATE TABLE dispositivo_cliente (
  id_dispositivo_cliente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_dispositivo INTEGER NOT NULL DEFAULT 1,
  nome TEXT NOT NULL,
  id_dispositivo TEXT NOT NULL,
  numero_serie_nfce INTEGER UNIQUE
);)");
    // The table gets its row here, and later steps read id_dispositivo from it. ativada is not
    // given and takes 0, so synchronisation starts switched off. The values are bound and not
    // spliced into the text.
    m.add("INSERT INTO base_centralizada (id_base_centralizada, data_hora_criado, id_dispositivo) VALUES (?, ?, ?);",
          {generateUuidV1(), migrationNow(), QString::fromLatin1(kDispositivoPadrao)});

    m.add("ALTER TABLE produto RENAME TO tmp_produto;");
    // The columns that point at other tables are already TEXT although the keys are still numbers
    // here, so an id 7 is stored as '7'. ON UPDATE CASCADE makes a child follow when its parent's
    // key is rewritten, provided foreign keys are enforced. The product's own key stays INTEGER at
    // this stage.
    m.add(R"(CREATE TABLE produto (
  id_produto INTEGER PRIMARY KEY AUTOINCREMENT,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  id_prod_unidade TEXT NOT NULL REFERENCES prod_unidade(id_prod_unidade) ON UPDATE CASCADE,
  id_prod_subgrupo TEXT NOT NULL REFERENCES prod_subgrupo(id_prod_subgrupo) ON UPDATE CASCADE,
  id_prod_grupo TEXT NOT NULL REFERENCES prod_grupo(id_prod_grupo) ON UPDATE CASCADE,
  preco_custo REAL NOT NULL DEFAULT 0,
  outros_custos REAL NOT NULL DEFAULT 0,
  margem DOUBLE NOT NULL DEFAULT 0,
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
  origem_mercadoria INTEGER NOT NULL,
  foto BLOB,
  codigo_produto INTEGER NOT NULL,
  vendido_no_ifood INTEGER,
  id_produto_ifood TEXT
);)");
    // The old numeric id also becomes codigo_produto, so product 42 is still number 42 to the user
    // once its key is no longer a number. arg replaces both places of %1 with the same list. The
    // new column is NOT NULL without a default, so the copy has to supply it.
    m.batch().add(QStringLiteral("INSERT INTO produto (%1, codigo_produto) SELECT %1, id_produto FROM tmp_produto;")
                      .arg(QLatin1String(kColunasProdutoAntigo)));
    m.add("DROP TABLE tmp_produto;");

    m.add("ALTER TABLE venda RENAME TO tmp_venda;");
    // id_nota_fiscal is unique, so a fiscal note belongs to at most one sale, while sales without
    // a note may all hold NULL. codigo_venda, codigo_dispositivo and id_dispositivo have no
    // default, so every insert must give them, starting with the copy below.
    m.add(R"(CREATE TABLE venda (
  id_venda INTEGER PRIMARY KEY AUTOINCREMENT,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_venda INTEGER NOT NULL,
  codigo_dispositivo INTEGER NOT NULL,
  id_dispositivo TEXT NOT NULL,
  data_hora_finalizada TEXT,
  valor_total_bruto_itens REAL NOT NULL,
  valor_total_complementos_itens REAL NOT NULL,
  valor_total_desconto_reais_itens REAL NOT NULL,
  valor_total_liquido_itens REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  informado_desconto_percentual_ou_reais INTEGER NOT NULL,
  valor_total_liquido REAL NOT NULL,
  valor_total_liquido_recebimentos REAL NOT NULL,
  valor_total REAL NOT NULL,
  valor_pago REAL NOT NULL,
  valor_troco REAL NOT NULL,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE,
  cpf_cliente TEXT,
  cnpj_cliente TEXT,
  nome_cliente TEXT,
  logradouro_cliente TEXT,
  numero_cliente TEXT,
  cep_cliente TEXT,
  complemento_cliente TEXT,
  bairro_cliente TEXT,
  id_cidade_cliente TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  codigo_cidade_cliente INTEGER,
  descricao_cidade_cliente TEXT,
  codigo_estado_cidade_cliente INTEGER,
  sigla_estado_cidade_cliente TEXT,
  fone_cliente TEXT,
  email_cliente TEXT,
  cpf_nota_fiscal TEXT,
  observacao TEXT,
  id_nota_fiscal TEXT UNIQUE REFERENCES nota_fiscal(id_nota_fiscal) ON UPDATE CASCADE,
  tipo_venda INTEGER,
  delivery_taxa_nome TEXT,
  delivery_taxa_valor REAL,
  delivery_status INTEGER,
  delivery_status_data_hora TEXT,
  delivery_tipo_entrega INTEGER,
  delivery_momento_cobranca INTEGER,
  delivery_forma_pagamento_entrega INTEGER,
  delivery_troco REAL,
  delivery_bandeira_cartao TEXT,
  delivery_ifood_cancelado_pelo_ifood INTEGER,
  delivery_ifood_id TEXT,
  delivery_ifood_reference TEXT,
  delivery_ifood_codigo TEXT,
  delivery_ifood_motivo_cancelamento TEXT,
  delivery_ifood_consumidor_solicitou_cancelamento INTEGER,
  delivery_ifood_agendado INTEGER,
  delivery_ifood_agendado_data_hora_inicio TEXT,
  delivery_ifood_agendado_data_hora_final TEXT
);)");
    // The three values after the shared list fill codigo_venda, id_dispositivo and
    // codigo_dispositivo in that order. Sale 15 becomes code 15 of device 1 with the default
    // device key. The 1 agrees with the default of codigo_dispositivo in base_centralizada.
    m.batch().add(QStringLiteral("INSERT INTO venda (%1, codigo_venda, id_dispositivo, codigo_dispositivo) "
                                 "SELECT %1, id_venda, ?, 1 FROM tmp_venda;")
                      .arg(QLatin1String(kColunasVendaAntiga)),
                  {QString::fromLatin1(kDispositivoPadrao)});
    m.add("DROP TABLE tmp_venda;");

    for (const char *table : {"sangria", "suprimento", "nota_fiscal", "nota_fiscal_inutilizacao", "fechamento_caixa",
                              "fechamento_caixa_forma_pagamento"})
        m.batch().add(QStringLiteral("ALTER TABLE %1 ADD COLUMN id_dispositivo NOT NULL DEFAULT \"%2\";")
                          .arg(QLatin1String(table), QLatin1String(kDispositivoPadrao)));

    // The key conversion below works on the transaction directly and would not see statements that
    // are still queued. Without this flush it would meet the old produto and venda and tables
    // without id_dispositivo.
    m.flush();
    SqfliteMigracaoQueltoCloud(m.txn).realizarMigracaoQueltoCloud();
    // This too runs at once, straight after the conversion, and gives a creation date only to
    // cities that have none.
    m.txn.execute(QStringLiteral("UPDATE cidade SET data_hora_criado = datetime('now') WHERE data_hora_criado IS NULL;"));

    // From here statements are queued again, so they run after the conversion. The stock ledger
    // depends on it: filled any earlier, it would take product keys from before the change. Using
    // the product's key as the ledger row's key gives each product one opening row.
    m.add("ALTER TABLE venda ADD COLUMN cancelada_pelo_usuario INTEGER;");
    m.add(R"(CREATE TABLE prod_ajuste_estoque (
  id_prod_ajuste_estoque TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_dispositivo TEXT NOT NULL DEFAULT '00000000-0000-0000-0000-000000000000',
  qtd_ajuste DOUBLE NOT NULL
);)");
    // The opening of the stock ledger, keyed like each product. A product
    // without a stock figure opens at zero: the ledger has no empty rows.
    m.add("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, qtd_ajuste) "
          "SELECT id_produto, data_hora_criado, id_produto, COALESCE(qtd_estoque, 0) FROM produto "
          "WHERE data_hora_deletado IS NULL;");
});

// The range ends at the highest step registered above, so the two should be changed together. Step
// numbers need not be consecutive: nothing is registered here under 5, 6 or 10.
const UpgradableFrom desde1(1, 23);

}  // namespace

// Upgrade steps of suppliers and stock entries, stock counts, pending
// transactions, online payments, the CPF rules per state and the authorised
// XML recipients. Steps from 104 on live with the last releases' file.

#include "app/shared/database/migration.h"
#include "app/shared/dtos/base_dto_fields.h"

namespace {

// Registers one step per schema version from 81 to 101, each taking a database file from the
// version before it to its own number. The namespace-scope constants hand their lambdas over while
// the program starts, before an upgrade asks for them. A step queues its SQL with m.add in the
// order it must run, whereas m.txn.query reads the file at once and cannot see statements still
// queued. Later steps build on earlier ones: 95 alters the table made in 91, 96 sets the flag
// added in 83, and 101 drops a table made in 93. Changing the order or content of one step
// therefore affects those after it.
const RegisterMigrationStep passo81(81, [](MigrationContext &m) {
    m.add("ALTER TABLE cliente ADD COLUMN ponto_referencia TEXT;");
    m.add("ALTER TABLE venda ADD COLUMN ponto_referencia_cliente TEXT;");
    // SQLite accepts a new NOT NULL column only with a non-null default, and rows already in the
    // table read that default. The two columns above are nullable and read NULL in old rows.
    m.add("ALTER TABLE config_catalogo ADD COLUMN opcao_entrega INTEGER NOT NULL DEFAULT 3;");
});

const RegisterMigrationStep passo82(82, [](MigrationContext &m) {
    m.add("ALTER TABLE app_config ADD COLUMN apenas_produtos_com_estoque INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN exibir_estoque INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo83(83, [](MigrationContext &m) {
    // Starts at 0 for every existing row; step 96 raises it to 1 where the company's state has a
    // CPF limit.
    m.add("ALTER TABLE app_config ADD COLUMN solicitar_cpf INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo84(84, [](MigrationContext &m) {
    m.add("ALTER TABLE permissoes_operadores ADD COLUMN validar_transferencia_itens_atendimento INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo85(85, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE fornecedor (
  id_fornecedor TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  razao_social TEXT NOT NULL,
  nome_fantasia TEXT NOT NULL,
  cpf_cnpj TEXT NOT NULL,
  inscricao_estadual TEXT,
  fone TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE
);)");
    // entrada is rebuilt under a temporary name, filled and then swapped in. ADD COLUMN could only
    // give data_hora one constant default, while the copy gives each old row its own value.
    m.add(R"(CREATE TABLE tmp_entrada (
  id_entrada TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_fornecedor TEXT REFERENCES fornecedor(id_fornecedor) ON UPDATE CASCADE,
  id_nota_fiscal_compra TEXT REFERENCES nota_fiscal_compra(id_nota_fiscal_compra) ON UPDATE CASCADE,
  tipo_entrada INTEGER NOT NULL,
  data_hora TEXT NOT NULL
);)");
    // Old entries get no supplier, and NULL satisfies the foreign key to fornecedor. data_hora
    // takes data_hora_criado: an entry created at 10:00 is also dated 10:00. As the target is NOT
    // NULL, the copy relies on each old row having a creation time.
    m.add("INSERT INTO tmp_entrada (id_entrada, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
          "id_fornecedor, id_nota_fiscal_compra, tipo_entrada, data_hora) SELECT id_entrada, data_hora_criado, "
          "data_hora_deletado, data_hora_ultima_alteracao, NULL, id_nota_fiscal_compra, tipo_entrada, "
          "data_hora_criado FROM entrada;");
    // Must come after the copy, since the old rows go with the table, and before the rename, which
    // needs the name entrada to be free. Indexes and triggers on the old table are dropped too;
    // the upgrade makes them again once the steps have run.
    m.add("DROP TABLE entrada;");
    m.add("ALTER TABLE tmp_entrada RENAME TO entrada;");
    // Created after the swap, so its foreign key refers to the rebuilt entrada from the start.
    m.add(R"(CREATE TABLE entrada_item (
  id_entrada_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  quantidade REAL NOT NULL,
  preco_custo REAL NOT NULL,
  preco_custo_total REAL NOT NULL,
  numero_item_nota_fiscal TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_entrada TEXT NOT NULL REFERENCES entrada(id_entrada) ON UPDATE CASCADE
);)");
});

const RegisterMigrationStep passo86(86, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE balanco_estoque (
  id_balanco_estoque TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  status INTEGER NOT NULL,
  grupos TEXT NOT NULL
);)");
    // Items follow a changed id of their count or product through ON UPDATE CASCADE. There is no
    // ON DELETE action, so with foreign keys enforced a count that still has items cannot be
    // deleted.
    m.add(R"(CREATE TABLE balanco_estoque_item (
  id_balanco_estoque_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  qtd_estoque REAL NOT NULL,
  estoque_anterior REAL NOT NULL,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_balanco_estoque TEXT NOT NULL REFERENCES balanco_estoque(id_balanco_estoque) ON UPDATE CASCADE
);)");
});

const RegisterMigrationStep passo87(87, [](MigrationContext &m) {
    m.add("ALTER TABLE produto ADD COLUMN produto_financeiro INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo88(88, [](MigrationContext &m) {
    m.add("ALTER TABLE sangria ADD COLUMN observacao TEXT;");
    m.add("ALTER TABLE suprimento ADD COLUMN observacao TEXT;");
    // Defaults to 1, so existing installations come out of the upgrade with this display switched
    // on, while the consumption limit below starts switched off with a value of 0.
    m.add("ALTER TABLE app_config ADD COLUMN exibir_produtos_pdv_em_grid INTEGER NOT NULL DEFAULT 1;");
    m.add("ALTER TABLE config_mesas_comandas ADD COLUMN limite_consumo_habilitado INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_mesas_comandas ADD COLUMN limite_consumo_valor REAL NOT NULL DEFAULT 0;");
});

// IF EXISTS lets a file that never had this index, or has already lost it, pass the step.
const RegisterMigrationStep passo89(89, [](MigrationContext &m) { m.add("DROP INDEX IF EXISTS nota_fiscal_numero_serie_ukey;"); });

// Takes the addresses from a freshly built schema instead of repeating them here, so the step
// writes whatever the current default rows hold. Each ambiente is updated on its own; a row the
// file lacks is not inserted, because the UPDATE then matches nothing.
const RegisterMigrationStep passo90(90, [](MigrationContext &m) {
    for (const auto &r : m.freshSchema().query(QStringLiteral(
             "SELECT ambiente, endereco_qrcode FROM nfe_web_service WHERE modelo = '65' AND uf = 'PB' ORDER BY ambiente")))
        m.add("UPDATE nfe_web_service SET endereco_qrcode = ? WHERE modelo = '65' AND uf = 'PB' AND ambiente = ?;",
              {r.value(QStringLiteral("endereco_qrcode")), r.value(QStringLiteral("ambiente"))});
});

const RegisterMigrationStep passo91(91, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE transacao_pendente (
  id_transacao_pendente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  venda_json TEXT NOT NULL,
  enviada_analytics INTEGER NOT NULL,
  log TEXT NOT NULL
);)");
});

const RegisterMigrationStep passo92(92, [](MigrationContext &m) {
    m.add("ALTER TABLE prod_subgrupo ADD COLUMN id_item_product_pizza_ifood TEXT;");
    // Queues the subgroups already linked to iFood so that they are sent again. Given a linked
    // one, a linked but deleted one and one without an iFood id, only the first is queued. The NOT
    // IN keeps a subgroup that is already waiting from being queued twice.
    m.add("INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) SELECT 'prod_subgrupo', id_prod_subgrupo FROM "
          "prod_subgrupo WHERE id_prod_subgrupo_ifood IS NOT NULL AND data_hora_deletado IS NULL AND id_prod_subgrupo NOT "
          "IN (SELECT id_entidade FROM sincronizacao_ifood WHERE nome_entidade = 'prod_subgrupo');");
});

const RegisterMigrationStep passo93(93, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_pagamento_online (
  id_config_pagamento_online TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0,
  token TEXT NOT NULL,
  catalogo_formas_pagamento TEXT NOT NULL
);)");
    // SQLite reads the double-quoted default as text, so existing rows hold the string [0, 1].
    m.add("ALTER TABLE config_catalogo ADD COLUMN formas_pagamento_entrega_retirada TEXT NOT NULL DEFAULT \"[0, 1]\";");
    // The rename keeps the stored values: a shop that had is_habilitado at 1 keeps
    // caixa_habilitado at 1, while the new catalogo_habilitado starts at 0 for everyone.
    m.add("ALTER TABLE config_pix RENAME COLUMN is_habilitado TO caixa_habilitado;");
    m.add("ALTER TABLE config_pix ADD COLUMN catalogo_habilitado INTEGER NOT NULL DEFAULT 0;");
    m.add(R"(CREATE TABLE tmp_venda_forma_pagamento_transacao (
  id_venda_forma_pagamento_transacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_transacao TEXT NOT NULL,
  codigo_autorizacao TEXT NOT NULL,
  codigo_transacao TEXT,
  nsu_transacao TEXT NOT NULL,
  tipo_parcelamento INTEGER,
  parcela INTEGER NOT NULL,
  modelo_pos INTEGER,
  id_venda_forma_pagamento TEXT NOT NULL REFERENCES venda_forma_pagamento(id_venda_forma_pagamento) ON UPDATE CASCADE,
  id_config_pagamento_integrado_pos TEXT,
  serial_pagamento_integrado_aplicativo TEXT,
  data_hora_transacao TEXT
);)");
    // One list serves both sides of the copy, so values are matched by name and the column order
    // of the old table does not matter. A column left out here would lose its data when the old
    // table is dropped.
    static const char *const colunas =
        "id_venda_forma_pagamento_transacao, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
        "id_transacao, codigo_autorizacao, codigo_transacao, nsu_transacao, tipo_parcelamento, parcela, modelo_pos, "
        "id_venda_forma_pagamento, id_config_pagamento_integrado_pos, serial_pagamento_integrado_aplicativo, "
        "data_hora_transacao";
    // arg() replaces both %1 markers with the list. The statement has to stay between the CREATE
    // above and the DROP below.
    m.batch().add(QStringLiteral("INSERT INTO tmp_venda_forma_pagamento_transacao (%1) SELECT %1 FROM "
                                 "venda_forma_pagamento_transacao;")
                      .arg(QLatin1String(colunas)));
    m.add("DROP TABLE venda_forma_pagamento_transacao;");
    m.add("ALTER TABLE tmp_venda_forma_pagamento_transacao RENAME TO venda_forma_pagamento_transacao;");
});

const RegisterMigrationStep passo94(94, [](MigrationContext &m) {
    m.add("ALTER TABLE app_config ADD COLUMN data_hora_ultimo_reenvio_email_restaurar_backup TEXT;");
    m.add("ALTER TABLE app_config ADD COLUMN qtd_reenvio_email_restaurar_backup INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo95(95, [](MigrationContext &m) {
    // Transactions already pending when the file is upgraded read 1 as well.
    m.add("ALTER TABLE transacao_pendente ADD COLUMN notificar_erro INTEGER NOT NULL DEFAULT 1;");
});

const RegisterMigrationStep passo96(96, [](MigrationContext &m) {
    // Both columns are nullable and have no default, so existing rows hold NULL until something
    // sets them; the per-state values go to the table below.
    m.add("ALTER TABLE app_config ADD COLUMN definir_limite_cpf INTEGER;");
    m.add("ALTER TABLE app_config ADD COLUMN valor_limite_cpf REAL;");
    m.add(R"(CREATE TABLE app_config_default_uf (
  id_app_config_default_uf TEXT PRIMARY KEY NOT NULL,
  data_hora_criado,
  data_hora_deletado,
  data_hora_ultima_alteracao,
  sigla_estado TEXT NOT NULL,
  definir_limite_cpf INTEGER NOT NULL,
  valor_limite_cpf REAL NOT NULL
);)");
    // One row for each of the 27 federative units. Those with definir 0 still carry 10000.00,
    // because valor_limite_cpf is NOT NULL.
    static const struct {
        const char *uf;
        int definir;
        double valor;
    } limites[] = {{"AC", 0, 10000.00}, {"AL", 1, 500.00},  {"AM", 0, 10000.00}, {"AP", 0, 10000.00}, {"BA", 1, 500.00},
                   {"CE", 1, 200.00},   {"DF", 0, 10000.00}, {"ES", 0, 10000.00}, {"GO", 0, 10000.00}, {"MA", 1, 5000.00},
                   {"MG", 0, 10000.00}, {"MS", 0, 10000.00}, {"MT", 1, 1000.00},  {"PA", 0, 10000.00}, {"PB", 1, 500.00},
                   {"PE", 1, 5000.00},  {"PI", 1, 3000.00},  {"PR", 0, 10000.00}, {"RJ", 1, 2000.00},  {"RN", 0, 10000.00},
                   {"RO", 0, 10000.00}, {"RR", 0, 10000.00}, {"RS", 0, 10000.00}, {"SC", 0, 10000.00}, {"SE", 1, 5000.00},
                   {"SP", 0, 10000.00}, {"TO", 1, 2000.00}};
    QList<QVariantList> rows;
    for (const auto &l : limites) rows << QVariantList{generateUuidV1(), QString::fromLatin1(l.uf), l.definir, l.valor};
    // The three data_hora columns are not listed, so they stay NULL in these rows.
    addRows(m.batch(), QStringLiteral("app_config_default_uf"),
            {"id_app_config_default_uf", "sigla_estado", "definir_limite_cpf", "valor_limite_cpf"}, rows);
    // The query below joins app_config_default_uf, whose creation and rows are still queued;
    // without this flush it would fail on a missing table. A company in CE (definir 1) gets
    // solicitar_cpf set, one in SP (definir 0) does not. The EXISTS does not depend on the
    // app_config row, so one matching company switches on every row still at 0.
    m.flush();
    // In states with a limit the CPF request is switched on.
    for (const auto &row : m.txn.query(QStringLiteral(
             "SELECT a.id_app_config FROM app_config a WHERE a.solicitar_cpf = 0 AND EXISTS (SELECT 1 FROM dados_empresa "
             "d JOIN cidade c ON c.id_cidade = d.id_cidade JOIN app_config_default_uf u ON u.sigla_estado = "
             "c.sigla_estado WHERE u.definir_limite_cpf = 1)")))
        m.add("UPDATE app_config SET solicitar_cpf = 1 WHERE id_app_config = ?;", {row.value(QStringLiteral("id_app_config"))});
});

const RegisterMigrationStep passo97(97, [](MigrationContext &m) {
    m.add("ALTER TABLE app_config ADD COLUMN hide_sincronizacao_desabilitada INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN hide_valores_dashboard INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo98(98, [](MigrationContext &m) {
    // Has to follow step 93, which rebuilds this table from a fixed column list and would drop a
    // column added earlier.
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN serial_dispositivo TEXT;");
});

const RegisterMigrationStep passo99(99, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE autorizacao_obter_xml (
  id_autorizacao_obter_xml TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cpf_cnpj TEXT NOT NULL
);)");
    // Read directly while the column still exists, since its removal is only queued further down.
    // With no config_nfe row, value(0) yields an empty row and the result is null.
    const QVariant autorizado = m.txn.query(QStringLiteral("SELECT cnpj_cpf_autorizado_obter_xml FROM config_nfe "
                                                           "ORDER BY rowid LIMIT 1"))
                                    .value(0)
                                    .value(QStringLiteral("cnpj_cpf_autorizado_obter_xml"));
    // Trimming serves only the test: a blank or null value creates no recipient, and any other is
    // stored exactly as it was.
    if (!autorizado.isNull() && !autorizado.toString().trimmed().isEmpty())
        m.add("INSERT INTO autorizacao_obter_xml (id_autorizacao_obter_xml, data_hora_criado, cpf_cnpj) VALUES (?, ?, ?);",
              {generateUuidV1(), migrationNow(), autorizado});
    m.add("ALTER TABLE config_nfe DROP COLUMN cnpj_cpf_autorizado_obter_xml;");
});

const RegisterMigrationStep passo100(100, [](MigrationContext &m) {
    m.add("ALTER TABLE permissoes_operadores ADD COLUMN validar_cadastro_item_complemento INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo101(101, [](MigrationContext &m) {
    // Nothing is carried over from the table of step 93: config_conta_digital has the same
    // settings columns but starts empty.
    m.add("DROP TABLE IF EXISTS config_pagamento_online;");
    m.add(R"(CREATE TABLE config_conta_digital (
  id_config_conta_digital TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0,
  token TEXT NOT NULL,
  catalogo_formas_pagamento TEXT NOT NULL
);)");
});

// 102 and 103 changed no table.
const UpgradableFrom desde80(80, 102);

}  // namespace

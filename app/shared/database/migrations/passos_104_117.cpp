// Upgrade steps of the last releases: customer addresses as a table of their
// own, indexes on the sale tables, kitchen display, companion apps and the
// per-device settings. Steps 81 to 102 live with the earlier releases' file.

#include "app/shared/database/migration.h"
#include "app/shared/dtos/base_dto_fields.h"

namespace {

void add(MigrationContext &m, const char *sql, QVariantList args = {}) {
    m.batch().add(QString::fromUtf8(sql), std::move(args));
}

const RegisterMigrationStep passo104(104, [](MigrationContext &m) {
    add(m, "ALTER TABLE config_nfe ADD COLUMN codigo_regime_tributario INTEGER NOT NULL DEFAULT 1;");
});

const RegisterMigrationStep passo105(105, [](MigrationContext &m) {
    add(m, R"(CREATE TABLE cliente_endereco (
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
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE
);)");
    // Each customer's address becomes its main address, keyed like the customer.
    add(m, R"(INSERT INTO cliente_endereco (id_cliente_endereco, data_hora_criado, data_hora_deletado,
  data_hora_ultima_alteracao, logradouro, numero, cep, complemento, ponto_referencia, bairro, id_cidade, id_cliente,
  principal, nome)
SELECT id_cliente, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, logradouro, numero, cep,
  complemento, ponto_referencia, bairro, id_cidade, id_cliente, 1, 'Principal'
FROM cliente WHERE id_cliente IS NOT NULL AND id_cidade IS NOT NULL;)");
    add(m, R"(CREATE TABLE cliente_dg_tmp (
  id_cliente TEXT NOT NULL PRIMARY KEY,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  email TEXT,
  cnpj TEXT,
  cpf TEXT,
  rg TEXT,
  fone TEXT,
  inscricao_estadual TEXT
);)");
    add(m, R"(INSERT INTO cliente_dg_tmp (id_cliente, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao,
  nome, email, cnpj, cpf, rg, fone, inscricao_estadual)
SELECT id_cliente, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, nome, email, cnpj, cpf, rg, fone,
  inscricao_estadual FROM cliente;)");
    add(m, "DROP TABLE cliente;");
    add(m, "ALTER TABLE cliente_dg_tmp RENAME TO cliente;");
    add(m, "ALTER TABLE venda ADD COLUMN id_cliente_endereco_selecionado TEXT REFERENCES "
           "cliente_endereco(id_cliente_endereco) ON UPDATE CASCADE;");
});

const RegisterMigrationStep passo106(106, [](MigrationContext &m) {
    add(m, "CREATE INDEX IF NOT EXISTS idx_nota_fiscal_id_nota_fiscal_referenciada ON "
           "nota_fiscal(id_nota_fiscal_referenciada);");
});

const RegisterMigrationStep passo107(107, [](MigrationContext &m) {
    const QString agora = migrationNow();
    add(m, "UPDATE cliente_endereco SET nome = nome || ' DELETADO MIGRATION', data_hora_deletado = ? "
           "WHERE id_cidade IS NULL;",
        {agora});
    // Only receivables written from now on must link distinct payment forms;
    // older duplicates stay valid. The time is ours, never read from the file.
    m.batch().add(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS conta_pagar_receber_venda_forma_pagamento_ukey ON "
                                 "conta_pagar_receber (id_venda_forma_pagamento) WHERE data_hora_deletado IS NULL AND "
                                 "data_hora_criado > '%1';")
                      .arg(agora));
});

const RegisterMigrationStep passo108(108, [](MigrationContext &m) {
    add(m, "UPDATE cliente_endereco SET id_cidade = (SELECT id_cidade FROM dados_empresa LIMIT 1) "
           "WHERE id_cidade IS NULL;");
    add(m, R"(CREATE TABLE cliente_endereco_dg_tmp (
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
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE NOT NULL,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE NOT NULL,
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL
);)");
    add(m, R"(INSERT INTO cliente_endereco_dg_tmp (id_cliente_endereco, data_hora_criado, data_hora_deletado,
  data_hora_ultima_alteracao, logradouro, numero, cep, complemento, ponto_referencia, bairro, id_cidade, id_cliente,
  principal, nome)
SELECT id_cliente_endereco, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, logradouro, numero, cep,
  complemento, ponto_referencia, bairro, id_cidade, id_cliente, principal, nome
FROM cliente_endereco WHERE id_cidade IS NOT NULL AND data_hora_deletado IS NULL;)");
    add(m, "DROP TABLE cliente_endereco;");
    add(m, "ALTER TABLE cliente_endereco_dg_tmp RENAME TO cliente_endereco;");
});

const RegisterMigrationStep passo110(110, [](MigrationContext &m) {
    // IF NOT EXISTS: a file already holding one of them must still open.
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_data_hora_deletado ON venda (data_hora_deletado);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_data_hora_criado ON venda (data_hora_criado);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_item_id_venda ON venda_item (id_venda);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_item_composicao_id_venda_item ON venda_item_composicao (id_venda);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_item_complemento_item_id_venda_item ON "
           "venda_item_complemento_item (id_venda_item);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_forma_pagamento_id_venda ON venda_forma_pagamento (id_venda);");
    add(m, "CREATE INDEX IF NOT EXISTS idx_venda_item_transferencia_id_venda_item ON "
           "venda_item_transferencia (id_venda_item);");
});

const RegisterMigrationStep passo112(112, [](MigrationContext &m) {
    add(m, "ALTER TABLE dados_empresa ADD COLUMN logo_empresa BLOB;");
    add(m, "ALTER TABLE config_comprovantes ADD COLUMN habilitado_impressao_logo INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo113(113, [](MigrationContext &m) {
    add(m, "ALTER TABLE venda_item ADD COLUMN codigo_pedido TEXT;");
    add(m, "ALTER TABLE venda_item ADD COLUMN data_hora_finalizado_kds TEXT;");
    add(m, "ALTER TABLE venda_item ADD COLUMN status_producao_kds INTEGER;");
    add(m, "ALTER TABLE config_ponto_impressao ADD COLUMN impressao_habilitada INTEGER NOT NULL DEFAULT 1;");
    add(m, "ALTER TABLE config_ponto_impressao ADD COLUMN monitor_kds_habilitado INTEGER NOT NULL DEFAULT 0;");
    add(m, "ALTER TABLE config_ponto_impressao ADD COLUMN monitor_kds_id_vinculacao TEXT;");
    add(m, "ALTER TABLE produto ADD COLUMN ingredientes TEXT;");
    add(m, "ALTER TABLE produto ADD COLUMN modo_preparo TEXT;");
    add(m, "UPDATE config_ponto_impressao SET impressao_habilitada = ?;", {1});
    add(m, R"(CREATE TABLE pesagem_automatica_vinculacao (
  id_pesagem_automatica_vinculacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  pesagem_automatica_id_vinculacao TEXT NOT NULL,
  nome_dispositivo TEXT NOT NULL
);)");
    add(m, R"(CREATE TABLE config_pesagem_automatica (
  id_config_pesagem_automatica TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL,
  produto_buffet_livre_habilitado INTEGER NOT NULL
);)");
    add(m, R"(CREATE TABLE pesagem_automatica_produto (
  id_pesagem_automatica_produto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto_vendido TEXT REFERENCES produto(id_produto) ON DELETE CASCADE,
  id_config_pesagem_automatica TEXT NOT NULL REFERENCES config_pesagem_automatica(id_config_pesagem_automatica) ON UPDATE CASCADE,
  produto_principal INTEGER NOT NULL DEFAULT 0
);)");
});

const RegisterMigrationStep passo114(114, [](MigrationContext &m) {
    add(m, R"(CREATE TABLE config_balanca_etiquetadora (
  id_config_balanca_etiquetadora TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  casas_decimais INT NOT NULL,
  habilitado_balanca_etiquetadora INTEGER NOT NULL DEFAULT 0,
  modo_utilizacao INTEGER NOT NULL,
  modelo_balanca_etiquetadora INTEGER NOT NULL
);)");
    add(m, "ALTER TABLE produto ADD COLUMN codigo_produto_balanca_etiquetadora INTEGER;");
    add(m, "ALTER TABLE produto ADD COLUMN codigo_produto_balanca_etiquetadora_habilitado INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo115(115, [](MigrationContext &m) {
    add(m, R"(CREATE TABLE busca_preco_vinculacao (
  id_busca_preco_vinculacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  busca_preco_id_vinculacao TEXT NOT NULL,
  nome_dispositivo TEXT NOT NULL
);)");
    add(m, R"(CREATE TABLE busca_preco_config (
  id_busca_preco_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL
);)");
});

const RegisterMigrationStep passo116(116, [](MigrationContext &m) {
    add(m, "DELETE FROM nfe_web_service WHERE modelo = '65' AND uf = 'CE';");
    // The state's rows as a new file gets them, under new keys.
    static const char *columns =
        "modelo, uf, ambiente, versao, endereco_qrcode, endereco_danfe, endereco_nfe_autorizacao, "
        "endereco_nfe_consulta, endereco_nfe_recepcao_evento, endereco_nfe_inutilizacao, proxy_api, "
        "endereco_nfe_ret_autorizacao, transmissao_sincrona, endereco_dfe_consulta, endereco_dfe_recepcao";
    const auto rows = m.freshSchema().query(QStringLiteral("SELECT %1 FROM nfe_web_service WHERE modelo = '65' AND "
                                                           "uf = 'CE' ORDER BY ambiente")
                                                .arg(QString::fromLatin1(columns)));
    const QStringList names = QString::fromLatin1(columns).split(QStringLiteral(", "));
    for (const auto &row : rows) {
        QVariantList args{generateUuidV1()};
        for (const QString &name : names) args << row.value(name);
        m.batch().add(QStringLiteral("INSERT INTO nfe_web_service (id_nfe_web_service, %1) VALUES (?%2);")
                          .arg(QString::fromLatin1(columns), QStringLiteral(", ?").repeated(names.size())),
                      args);
    }
});

const RegisterMigrationStep passo117(117, [](MigrationContext &m) {
    add(m, R"(CREATE TABLE IF NOT EXISTS config_dispositivo (
  id_config_dispositivo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  manter_tela_sempre_ativa INTEGER NOT NULL DEFAULT 0
);)");
    add(m, "INSERT INTO config_dispositivo (id_config_dispositivo, data_hora_criado, data_hora_ultima_alteracao, "
           "data_hora_deletado, manter_tela_sempre_ativa) SELECT ?, ?, NULL, NULL, 0 "
           "WHERE NOT EXISTS (SELECT 1 FROM config_dispositivo);",
        {generateUuidV1(), migrationNow()});
});

// Files from 102 on (103 changed no table) are brought up to date by the
// steps above.
const UpgradableFrom desde102(102, 117);

}  // namespace

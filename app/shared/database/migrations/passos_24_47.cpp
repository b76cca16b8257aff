// Upgrade steps after the move to text keys: the online catalogue, operators
// and permissions, payment terminals, compositions, platform prices and
// photos, and the NF-e next to the NFC-e.

#include "app/shared/database/migration.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/dtos/base_dto_fields.h"

namespace {

// Carries a file from schema 23 up to 47: each step is a static object pairing a schema number
// with a lambda, and the lambda queues SQL in the order it must run. Later steps build on earlier
// ones, so columns go onto tables that a lower step created: step 35 extends the catalogue
// settings of step 25, and step 39 points at the operators of step 33. Tables whose columns or
// constraints change are rebuilt by create, copy, drop and rename. Steps 42 and 47 flush the queue
// before they remove a column directly on the transaction, because the queued statements still
// read that column.
const RegisterMigrationStep passo24(24, [](MigrationContext &m) {
    // The opening ledger rows (keyed like their products) take in what was
    // sold before the key conversion, rounded to the unit's decimals (none
    // given: unrounded). The sums are taken once per product: a shop's whole
    // sale history is read a single time.
    m.add(R"(UPDATE prod_ajuste_estoque SET qtd_ajuste = COALESCE(ROUND(prod_ajuste_estoque.qtd_ajuste + x.vendido, x.casas),
  prod_ajuste_estoque.qtd_ajuste + x.vendido)
FROM (SELECT a.id_prod_ajuste_estoque AS id, COALESCE(s.total, 0) AS vendido, u.numero_casas_decimais AS casas
  FROM prod_ajuste_estoque a
  LEFT JOIN (SELECT id_produto, SUM(qtd) AS total FROM venda_item WHERE cancelado = 0 AND data_hora_deletado IS NULL
    AND id_venda_item LIKE '00000000-0000-0000-0000-%' GROUP BY id_produto) s ON s.id_produto = a.id_produto
  LEFT JOIN produto p ON p.id_produto = a.id_produto
  LEFT JOIN prod_unidade u ON u.id_prod_unidade = p.id_prod_unidade
  WHERE a.id_prod_ajuste_estoque LIKE '00000000-0000-0000-0000-%') AS x
WHERE prod_ajuste_estoque.id_prod_ajuste_estoque = x.id;)");
});

// The two catalogue tables start empty here; what existing rows get comes from column defaults and
// from the one UPDATE at the end, which needs the config_nfe column added shortly before it.
const RegisterMigrationStep passo25(25, [](MigrationContext &m) {
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN bandeira_cartao INTEGER;");
    // SQLite accepts a NOT NULL column on a table that already has rows only with a non-null
    // default. Existing products therefore start at 0, and step 42 later copies this flag into
    // exibido_no_menu_digital.
    m.add("ALTER TABLE produto ADD COLUMN vendido_no_catalogo INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE produto ADD COLUMN descricao_detalhada TEXT;");
    // Both colours are NOT NULL without a default, so whoever inserts a row must supply them. The
    // remaining settings can stay NULL or fall back to 0.
    m.add(R"(CREATE TABLE config_catalogo (
  id_config_catalogo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  catalogo_habilitado INTEGER NOT NULL DEFAULT 0,
  cor_primaria TEXT NOT NULL,
  cor_secundaria TEXT NOT NULL,
  areas_atendidas TEXT,
  logo BLOB,
  subdominio TEXT
);)");
    // One catalogue configuration can have several rows, also for the same weekday, since nothing
    // is unique but the key. ON UPDATE CASCADE follows a changed parent key; no delete action is
    // given, so with foreign keys enforced a parent still referenced cannot be removed.
    m.add(R"(CREATE TABLE config_catalogo_horario_atendimento (
  id_config_catalogo_horario_atendimento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_config_catalogo TEXT NOT NULL REFERENCES config_catalogo(id_config_catalogo) ON UPDATE CASCADE,
  dia_da_semana INT NOT NULL,
  inicio TEXT,
  fim TEXT
);)");
    m.add("ALTER TABLE config_nfe ADD COLUMN is_pedir_bandeira_cartao INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda ADD COLUMN delivery_catalogo_online_id TEXT;");
    m.add("ALTER TABLE venda ADD COLUMN delivery_catalogo_online_codigo TEXT;");
    // The EXISTS does not refer to config_nfe, so it is one answer for the whole table: a company
    // whose city is in GO sets 1 on all rows, otherwise none changes. A company without a city
    // drops out of the JOIN and leaves the default 0.
    m.add("UPDATE config_nfe SET is_pedir_bandeira_cartao = 1 WHERE EXISTS (SELECT 1 FROM dados_empresa d "
          "JOIN cidade c ON c.id_cidade = d.id_cidade WHERE c.sigla_estado = 'GO');");
});

const RegisterMigrationStep passo26(26, [](MigrationContext &m) {
    m.add("ALTER TABLE impressora_config ADD COLUMN aumentar_fonte_impressao INTEGER NOT NULL DEFAULT 0;");
});

// The new column is nullable, so a web service row with no relay simply holds NULL. Only the SP
// rows are filled here; step 41 does the same for MG and relies on this column.
const RegisterMigrationStep passo27(27, [](MigrationContext &m) {
    m.add("ALTER TABLE nfe_web_service ADD COLUMN proxy_api TEXT;");
    m.add("UPDATE nfe_web_service SET proxy_api = ? WHERE uf = 'SP';", {migrationRelayAddress()});
});

const RegisterMigrationStep passo28(28, [](MigrationContext &m) {
    m.add("ALTER TABLE impressora_config ADD COLUMN is_elgin_mini_pdv INTEGER NOT NULL DEFAULT 0;");
});

// UPPER lets a state stored as "sp" match too. The emission type and the contingency entry time
// are reset in one statement, so no row keeps an entry time from a contingency it has left.
// Companies of other states, or without a city, are untouched.
const RegisterMigrationStep passo29(29, [](MigrationContext &m) {
    // A company of SP leaves offline contingency.
    m.add("UPDATE config_nfe SET tipo_emissao_nfce = 1, data_hora_entrada_em_contingencia = NULL WHERE EXISTS "
          "(SELECT 1 FROM dados_empresa d JOIN cidade c ON c.id_cidade = d.id_cidade WHERE UPPER(c.sigla_estado) = 'SP');");
});

// The operator table comes first because login, log_autenticacao and the new column of venda all
// refer to it, as do the columns step 39 adds.
const RegisterMigrationStep passo33(33, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE operador (
  id_operador TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  login TEXT NOT NULL,
  senha TEXT NOT NULL,
  funcao INTEGER NOT NULL
);)");
    m.add(R"(CREATE TABLE permissoes_operadores (
  id_permissoes_operadores TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  validar_cancelamento INTEGER NOT NULL DEFAULT 0,
  validar_desconto INTEGER NOT NULL DEFAULT 0,
  valor_maximo_desconto REAL NOT NULL DEFAULT 0
);)");
    m.add(R"(CREATE TABLE login (
  id_login TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  id_operador TEXT NOT NULL REFERENCES operador(id_operador) ON UPDATE CASCADE,
  senha TEXT NOT NULL
);)");
    // The logged-in operator is required while the authorizing one may be NULL, so an attempt that
    // nobody authorized can still be recorded. autorizada falls back to 0 when an insert leaves it
    // out.
    m.add(R"(CREATE TABLE log_autenticacao (
  id_log_autenticacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  id_operador_logado TEXT NOT NULL REFERENCES operador(id_operador) ON UPDATE CASCADE,
  id_operador_autorizador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE,
  autorizada INTEGER NOT NULL DEFAULT 0,
  tipo_autenticacao INTEGER NOT NULL,
  id_dispositivo TEXT,
  detalhes TEXT
);)");
    // This id is plain text without REFERENCES, unlike the one added to venda below: SQLite
    // neither checks that the operator exists nor updates this value when an operator's key
    // changes.
    m.add("ALTER TABLE app_config ADD COLUMN id_operador TEXT;");
    m.add("ALTER TABLE app_config ADD COLUMN senha_operador_logado TEXT;");
    m.add("ALTER TABLE app_config ADD COLUMN qtd_reenvio_email_recuperar_senha INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN data_hora_ultimo_reenvio_email_recuperar_senha TEXT;");
    // With foreign keys on, SQLite lets a REFERENCES column be added only if its default is NULL.
    // Sales made before this step therefore have no operator, and readers must allow for that.
    m.add("ALTER TABLE venda ADD COLUMN id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE;");
});

// Rebuilds the device table, since SQLite's ALTER TABLE cannot change the constraints of an
// existing column. The order is fixed: the copy needs both tables, and the rename needs the old
// name to be free.
const RegisterMigrationStep passo34(34, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE tmp_dispositivo_cliente (
  id_dispositivo_cliente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_dispositivo INTEGER NOT NULL DEFAULT 1,
  nome TEXT NOT NULL,
  id_dispositivo TEXT NOT NULL,
  numero_serie_nfce INTEGER
);)");
    // Columns are named on both sides, so the copy does not depend on the order they had in the
    // old table. An explicit NULL does not trigger a default, so the NOT NULL columns must hold a
    // value in each copied row.
    m.add("INSERT INTO tmp_dispositivo_cliente (id_dispositivo_cliente, data_hora_criado, data_hora_deletado, "
          "data_hora_ultima_alteracao, codigo_dispositivo, nome, id_dispositivo, numero_serie_nfce) SELECT "
          "id_dispositivo_cliente, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
          "codigo_dispositivo, nome, id_dispositivo, numero_serie_nfce FROM dispositivo_cliente;");
    // Dropping a table in SQLite also drops its indexes and triggers; the renamed table starts
    // with only what its own CREATE statement gives it.
    m.add("DROP TABLE dispositivo_cliente;");
    m.add("ALTER TABLE tmp_dispositivo_cliente RENAME TO dispositivo_cliente;");
});

const RegisterMigrationStep passo35(35, [](MigrationContext &m) {
    m.add("ALTER TABLE config_catalogo ADD COLUMN menu_digital_habilitado INTEGER NOT NULL DEFAULT 0;");
    // The rebuild replaces the is_bluetooth flag with tipo_comunicacao_impressora and makes room
    // for ip_comunicacao, which the copy leaves NULL. In the copy, is_bluetooth 1 gives type 0,
    // and 0 gives type 1; NULL also gives 1, because NULL = 1 is not true and the CASE falls to
    // its ELSE.
    m.add(R"(CREATE TABLE tmp_impressora_config (
  id_impressora_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_comunicacao_impressora INTEGER NOT NULL,
  nome_impressora TEXT,
  serial_impressora TEXT,
  porta_comunicacao TEXT,
  ip_comunicacao TEXT,
  numero_colunas INTEGER NOT NULL DEFAULT 32,
  tamanho_bobina_impressora INTEGER NOT NULL,
  impressora_habilitada INTEGER NOT NULL DEFAULT 0,
  configuracao INTEGER NOT NULL DEFAULT 0,
  aumentar_fonte_impressao INTEGER NOT NULL DEFAULT 0,
  is_elgin_mini_pdv INTEGER NOT NULL DEFAULT 0
);)");
    // Bluetooth printers are communication type 0, every other one type 1.
    m.add("INSERT INTO tmp_impressora_config (id_impressora_config, data_hora_criado, data_hora_deletado, "
          "data_hora_ultima_alteracao, tipo_comunicacao_impressora, nome_impressora, serial_impressora, "
          "porta_comunicacao, numero_colunas, tamanho_bobina_impressora, impressora_habilitada, configuracao, "
          "aumentar_fonte_impressao, is_elgin_mini_pdv) SELECT id_impressora_config, data_hora_criado, "
          "data_hora_deletado, data_hora_ultima_alteracao, CASE WHEN is_bluetooth = 1 THEN 0 ELSE 1 END, "
          "nome_impressora, serial_impressora, porta_comunicacao, numero_colunas, tamanho_bobina_impressora, "
          "impressora_habilitada, configuracao, aumentar_fonte_impressao, is_elgin_mini_pdv FROM impressora_config;");
    // Must stay behind the copy: is_bluetooth is gone with this table, and the type cannot be
    // worked out afterwards.
    m.add("DROP TABLE impressora_config;");
    m.add("ALTER TABLE tmp_impressora_config RENAME TO impressora_config;");
});

const RegisterMigrationStep passo36(36, [](MigrationContext &m) {
    // Caps the decimals at 4: a unit with 6 becomes 4, one with 3 stays, and one with none given
    // stays NULL, as the comparison is not true for it.
    m.add("UPDATE prod_unidade SET numero_casas_decimais = 4 WHERE numero_casas_decimais > 4;");
});

const RegisterMigrationStep passo37(37, [](MigrationContext &m) {
    // Queues one DELETE for each entity name, bound as a parameter. Only the synchronisation rows
    // of these three entities go; the complements and units themselves, and the rows of other
    // entities, remain.
    for (const char *entity : {"prod_complemento_item", "prod_complemento", "prod_unidade"})
        m.add("DELETE FROM sincronizacao_ifood WHERE nome_entidade = ?", {QString::fromLatin1(entity)});
});

const RegisterMigrationStep passo38(38, [](MigrationContext &m) {
    // Only payments of iFood sales whose valor_venda is exactly 0 are filled: valor 50 with
    // valor_venda 0 becomes 50, while a valor_venda of 45 is kept. A second run would change
    // nothing more.
    m.add("UPDATE venda_forma_pagamento SET valor_venda = valor WHERE valor_venda = 0 AND id_venda IN "
          "(SELECT id_venda FROM venda WHERE delivery_ifood_id IS NOT NULL);");
});

// Withdrawals and supplies get the same two columns, so both keep the same shape. All four are
// nullable: entries made earlier have neither an exclusion reason nor an operator.
const RegisterMigrationStep passo39(39, [](MigrationContext &m) {
    m.add("ALTER TABLE sangria ADD COLUMN motivo_exclusao TEXT;");
    m.add("ALTER TABLE suprimento ADD COLUMN motivo_exclusao TEXT;");
    m.add("ALTER TABLE sangria ADD COLUMN id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE;");
    m.add("ALTER TABLE suprimento ADD COLUMN id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE;");
    // Apart from the key, only habilitada is required, so a row can exist before a scale model or
    // port has been chosen. Code that opens the port has to expect NULL in the serial settings.
    m.add(R"(CREATE TABLE balanca_checkout_config (
  id_balanca_checkout_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitada INTEGER NOT NULL DEFAULT 0,
  modelo_balanca INTEGER,
  porta TEXT,
  baud_rate INTEGER,
  bits INTEGER,
  parity INTEGER,
  stop_bits INTEGER,
  sleep INTEGER,
  tempo_limite INTEGER
);)");
    // The default only bridges the moment until the next UPDATE sets each existing unit; it goes
    // on serving units inserted later without this value.
    m.add("ALTER TABLE prod_unidade ADD COLUMN pesada_no_caixa INTEGER NOT NULL DEFAULT 0;");
    // A unit with decimals is weighed at the counter (no decimals given: not).
    m.add("UPDATE prod_unidade SET pesada_no_caixa = CASE WHEN numero_casas_decimais > 0 THEN 1 ELSE 0 END;");
    m.add("ALTER TABLE dados_empresa ADD COLUMN cpf_cnpj_antigo TEXT;");
});

const RegisterMigrationStep passo40(40, [](MigrationContext &m) {
    // The CE rows are removed before their replacements are queued; otherwise the old addresses
    // would stand beside the new ones for the same state and environment.
    m.add("DELETE FROM nfe_web_service WHERE uf = 'CE';");
    // These names pair by position with the ten values that the lambda below returns. Adding or
    // moving a column means changing both lists together. proxy_api is not among them, so the CE
    // rows get no relay.
    static const QStringList columns{"id_nfe_web_service", "uf", "ambiente", "versao", "endereco_qrcode",
                                     "endereco_danfe", "endereco_nfe_autorizacao", "endereco_nfe_consulta",
                                     "endereco_nfe_recepcao_evento", "endereco_nfe_inutilizacao"};
    // Builds one complete row from a key, an environment and two hosts: one for the https
    // services, one for the plain http pages shown to consumers. Both base addresses end in a
    // slash, so the service or page name is simply appended.
    const auto ce = [](const char *key, const char *ambiente, const char *host, const char *paginas) {
        const QString services = QStringLiteral("https://%1/nfce4/services/").arg(QLatin1String(host));
        const QString pages = QStringLiteral("http://%1/pages/").arg(QLatin1String(paginas));
        return QVariantList{QString::fromLatin1(key), QStringLiteral("CE"), QString::fromLatin1(ambiente),
                            QStringLiteral("4.00"), pages + QStringLiteral("ShowNFCe.html"),
                            pages + QStringLiteral("consultaChaveAcesso.jsf"),
                            services + QStringLiteral("NFeAutorizacao4"), services + QStringLiteral("NFeConsultaProtocolo4"),
                            services + QStringLiteral("NFeRecepcaoEvento4"), services + QStringLiteral("NFeInutilizacao4")};
    };
    // The keys are fixed literals rather than generated, so each file that passes this step holds
    // the two rows under the same ids.
    addRows(m.batch(), QStringLiteral("nfe_web_service"), columns,
            {ce("c97d0090-1fce-11ed-bed1-91e2f8b5c4ac", "2", "nfceh.sefaz.ce.gov.br", "nfceh.sefaz.ce.gov.br"),
             ce("c97d0090-1fce-11ed-bed1-91e2f8b5c4ad", "1", "nfce.sefaz.ce.gov.br", "nfce.sefaz.ce.gov.br")});
    m.add("ALTER TABLE impressora_config ADD COLUMN gaveta_comando_abertura TEXT;");
    m.add("ALTER TABLE impressora_config ADD COLUMN gaveta_dinheiro_habilitado INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE impressora_config ADD COLUMN gaveta_modelo_impressora INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE produto ADD COLUMN limite_sabores INTEGER;");
    m.add("ALTER TABLE produto ADD COLUMN forma_calculo_multissabor INTEGER;");
    // Existing products become type 1 through the default, whereas the flavour limit and its
    // calculation above stay NULL for them.
    m.add("ALTER TABLE produto ADD COLUMN tipo_produto_composicao INTEGER NOT NULL DEFAULT 1;");
    // Both keys point at produto: one names the product being composed, the other an ingredient or
    // part of it, with qtd as its amount. A product with three parts thus takes three rows here,
    // and nothing in the table prevents the same part from appearing twice.
    m.add(R"(CREATE TABLE prod_composicao_item (
  id_prod_composicao_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto_composto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_produto_item TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  qtd DOUBLE NOT NULL,
  id_topping_pizza_ifood TEXT
);)");
    // Holds its own description, unit, decimals and amounts next to the product key, so a later
    // rename or price change in produto does not alter a sale already made. The amounts have no
    // defaults: an insert must give each of them, even when it is zero.
    m.add(R"(CREATE TABLE venda_item_composicao (
  id_venda_item_composicao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  descricao TEXT NOT NULL,
  unidade TEXT NOT NULL,
  casas_decimais_unidade INTEGER NOT NULL,
  tipo_produto_composicao INTEGER NOT NULL,
  qtd REAL NOT NULL,
  valor_unitario REAL NOT NULL,
  valor_total_bruto REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  valor_total_liquido REAL NOT NULL,
  cancelado INTEGER NOT NULL
);)");
    // Sale items point at their composition, so several items can share one. NULL means the item
    // belongs to none, which is the case for items sold before this step.
    m.add("ALTER TABLE venda_item ADD COLUMN id_venda_item_composicao TEXT REFERENCES "
          "venda_item_composicao(id_venda_item_composicao) ON UPDATE CASCADE;");
    m.add("ALTER TABLE prod_subgrupo ADD COLUMN id_prod_subgrupo_ifood TEXT;");
    m.add("ALTER TABLE produto ADD COLUMN id_size_pizza_ifood TEXT;");
    m.add("ALTER TABLE prod_complemento ADD COLUMN tipo_complemento INTEGER NOT NULL DEFAULT 1;");
    m.add("ALTER TABLE prod_complemento_item ADD COLUMN id_edge_crust_pizza_ifood TEXT;");
});

const RegisterMigrationStep passo41(41, [](MigrationContext &m) {
    m.add("ALTER TABLE config_catalogo ADD COLUMN mostrar_taxas_delivery INTEGER NOT NULL DEFAULT 0;");
    // SQLite adds one column per ALTER TABLE, so the list is turned into one statement per entry;
    // each entry is a column name with its type. None has a default, so the existing app_config
    // row holds NULL until a theme is set.
    for (const char *column : {"app_name TEXT", "primary_color INTEGER", "secondary_color INTEGER",
                               "font_color INTEGER", "font_in_primary_color INTEGER", "font_in_secondary_color INTEGER"})
        m.batch().add(QStringLiteral("ALTER TABLE app_config ADD COLUMN %1;").arg(QLatin1String(column)));
    // IF NOT EXISTS leaves a table that is already present as it is, with its rows, instead of
    // stopping the upgrade.
    m.add(R"(CREATE TABLE IF NOT EXISTS pos_config (
  id_pos_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_ultima_verificacao TEXT,
  pos_code TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0
);)");
    // The payment-terminal settings of an older release move over.
    if (SQFliteUtils::tableExists(m.txn)) {
        // Each row keeps its key and dates; only the key and code columns change name. The copy is
        // queued ahead of the DROP, which removes its source.
        m.add("INSERT INTO pos_config (id_pos_config, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
              "data_hora_ultima_verificacao, pos_code, habilitado) SELECT id_stone_config, data_hora_criado, "
              "data_hora_deletado, data_hora_ultima_alteracao, data_hora_ultima_verificacao, stone_code, habilitado "
              "FROM stone_config;");
        m.add("DROP TABLE stone_config;");
    }
    // A payment can have several transactions, because the reference to it is not unique. The
    // transaction id, authorization code and NSU are all required, so a row can be written only
    // once the terminal has returned them.
    m.add(R"(CREATE TABLE IF NOT EXISTS venda_forma_pagamento_transacao (
  id_venda_forma_pagamento_transacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_transacao TEXT NOT NULL,
  codigo_autorizacao TEXT NOT NULL,
  nsu_transacao TEXT NOT NULL,
  parcela INTEGER NOT NULL,
  modelo_pos INTEGER NOT NULL,
  id_venda_forma_pagamento TEXT NOT NULL REFERENCES venda_forma_pagamento(id_venda_forma_pagamento) ON UPDATE CASCADE
);)");
    m.add("ALTER TABLE app_config ADD COLUMN busca_por_impressoras_realizada INTEGER NOT NULL DEFAULT 0;");
    m.add(R"(CREATE TABLE config_negociacao (
  id_config_negociacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado_numero_atendimento INTEGER NOT NULL DEFAULT 0,
  proximo_numero_atendimento INTEGER
);)");
    // Creates the settings row that later code can update, with attendance numbers switched off
    // and no next number. Its key is generated during the upgrade, so it differs from file to
    // file.
    m.add("INSERT INTO config_negociacao (id_config_negociacao, data_hora_criado, habilitado_numero_atendimento, "
          "proximo_numero_atendimento) VALUES (?, ?, ?, ?);",
          {generateUuidV1(), migrationNow(), 0, QVariant()});
    // Nullable, as earlier sales were never given an attendance number.
    m.add("ALTER TABLE venda ADD COLUMN numero_atendimento INTEGER;");
    m.add("ALTER TABLE config_nfe ADD COLUMN imprimir_comprovante_nao_fiscal INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_nfe ADD COLUMN uuid_certificado_digital TEXT;");
    m.add("ALTER TABLE venda_item_composicao ADD COLUMN observacao TEXT;");
    m.add("ALTER TABLE venda_item ADD COLUMN observacao TEXT;");
    m.add("UPDATE nfe_web_service SET proxy_api = ? WHERE uf = 'MG';", {migrationRelayAddress()});
});

const RegisterMigrationStep passo42(42, [](MigrationContext &m) {
    // Starts empty: a product's base price is not copied into it. Nothing makes product and
    // platform unique together, so a query for one platform price may find more than one row, and
    // must also skip those with data_hora_deletado set, as step 44 marks them.
    m.add(R"(CREATE TABLE prod_preco_plataforma (
  id_prod_preco_plataforma TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  plataforma_venda INTEGER NOT NULL,
  preco_venda REAL NOT NULL DEFAULT 0,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE
);)");
    m.add("ALTER TABLE produto ADD COLUMN exibido_no_menu_digital INTEGER NOT NULL DEFAULT 0;");
    // Runs once over all products, so the digital menu starts out showing what the catalogue sold.
    // From then on the two flags are independent, and new products default to 0.
    m.add("UPDATE produto SET exibido_no_menu_digital = vendido_no_catalogo;");
    // foto is NOT NULL, so a product without a photo has no row here. Using the product's id as
    // the photo's key cannot clash during the copy, since produto held at most one photo per
    // product; further photos need keys of their own.
    m.add(R"(CREATE TABLE prod_foto (
  id_prod_foto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  foto BLOB NOT NULL,
  principal INTEGER NOT NULL DEFAULT 0
);)");
    // Each product's photo becomes its main photo, keyed like the product.
    m.add("INSERT INTO prod_foto (id_prod_foto, data_hora_criado, data_hora_ultima_alteracao, id_produto, foto, principal) "
          "SELECT id_produto, data_hora_criado, data_hora_ultima_alteracao, id_produto, foto, 1 FROM produto "
          "WHERE foto IS NOT NULL;");
    // The photos are still only queued for copying at this point. The column removal below works
    // on the transaction itself and does not wait for the queue, so without this flush the INSERT
    // would find no foto column to read.
    m.flush();
    SQFliteUtils::removerColuna(m.txn, QStringLiteral("produto"), QStringLiteral("foto"));
});

const RegisterMigrationStep passo43(43, [](MigrationContext &m) {
    // Plain text without REFERENCES, so the database does not check that the replacing note
    // exists. Step 47 carries the column into the rebuilt table.
    m.add("ALTER TABLE nota_fiscal ADD COLUMN id_nota_fiscal_substituta TEXT;");
});

const RegisterMigrationStep passo44(44, [](MigrationContext &m) {
    // The 0 is a starting value only; the UPDATE below raises it to the highest order already
    // stored, and leaves 0 if no sale came from the online catalogue.
    m.add("ALTER TABLE config_catalogo ADD COLUMN ultimo_id_pedido_importado INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_catalogo ADD COLUMN enviar_pedido_pelo_whatsapp INTEGER NOT NULL DEFAULT 1;");
    // The order ids are text: compared as numbers, "10" is above "9".
    m.add("UPDATE config_catalogo SET ultimo_id_pedido_importado = COALESCE((SELECT MAX(CAST(delivery_catalogo_online_id "
          "AS INTEGER)) FROM venda WHERE delivery_catalogo_online_id IS NOT NULL), 0) WHERE data_hora_deletado IS NULL;");
    // Marks prices of platforms where the product is not sold, rather than deleting the rows.
    // Platform 0 follows vendido_no_catalogo, 1 exibido_no_menu_digital and 2 vendido_no_ifood: a
    // product with the first flag 0 and the second 1 loses its platform 0 price and keeps that of
    // platform 1. Rows already marked keep their earlier date.
    m.add(R"(UPDATE prod_preco_plataforma SET data_hora_deletado = datetime('now', 'localtime')
WHERE data_hora_deletado IS NULL AND (
  (plataforma_venda = 0 AND id_produto IN (SELECT id_produto FROM produto WHERE vendido_no_catalogo = 0)) OR
  (plataforma_venda = 1 AND id_produto IN (SELECT id_produto FROM produto WHERE exibido_no_menu_digital = 0)) OR
  (plataforma_venda = 2 AND id_produto IN (SELECT id_produto FROM produto WHERE vendido_no_ifood = 0)));)");
    // Read once, so both tables get the same moment. Only missing creation dates are filled;
    // existing ones stay.
    const QString agora = migrationNow();
    m.add("UPDATE app_config SET data_hora_criado = ? WHERE data_hora_criado IS NULL;", {agora});
    m.add("UPDATE config_nfe SET data_hora_criado = ? WHERE data_hora_criado IS NULL;", {agora});
});

const RegisterMigrationStep passo45(45, [](MigrationContext &m) {
    m.add("ALTER TABLE config_negociacao ADD COLUMN imprimir_ticket INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo46(46, [](MigrationContext &m) {
    // Earlier sales get a surcharge of 0, and their stored totals are not recalculated.
    m.add("ALTER TABLE venda ADD COLUMN valor_total_acrescimos REAL NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo47(47, [](MigrationContext &m) {
    // The default marks every note already stored as model 65, the NFC-e. Both new columns must
    // exist before the copy below, because its column list names them.
    m.add("ALTER TABLE nota_fiscal ADD COLUMN modelo TEXT NOT NULL DEFAULT '65';");
    m.add("ALTER TABLE nota_fiscal ADD COLUMN id_nota_fiscal_referenciada TEXT;");
    // One list serves as both the target and the source of the copy, so the two cannot drift
    // apart. A column missing from it would be lost when the old table is dropped.
    static const char *const colunas =
        "id_nota_fiscal, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, modelo, "
        "is_ambiente_producao, chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, "
        "xml_enviado_autorizacao, xml_retornado_autorizacao, protocolo_autorizacao, c_msg, x_msg, "
        "xml_enviado_cancelamento, xml_retornado_cancelamento, protocolo_cancelamento, situacao, is_offline, "
        "is_pendente, is_arquivada, id_dispositivo, id_nota_fiscal_substituta, id_nota_fiscal_referenciada";
    // The rebuild is needed for the UNIQUE constraint, which SQLite cannot add to an existing
    // table. With modelo in it, an NF-e and an NFC-e may both be series 1, number 10, but a second
    // NFC-e with that pair is refused. Here modelo has no default, so each later insert must state
    // it.
    m.add(R"(CREATE TABLE tmp_nota_fiscal (
  id_nota_fiscal TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  modelo TEXT NOT NULL,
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
  id_dispositivo TEXT NOT NULL,
  id_nota_fiscal_substituta TEXT,
  id_nota_fiscal_referenciada TEXT,
  CONSTRAINT nota_fiscal_numero_serie_ukey UNIQUE (serie, numero, modelo)
);)");
    // arg replaces both occurrences of %1 with the same list. A pair of old notes that broke the
    // new constraint would make this statement fail, before the old table is dropped.
    m.batch().add(QStringLiteral("INSERT INTO tmp_nota_fiscal (%1) SELECT %1 FROM nota_fiscal;").arg(QLatin1String(colunas)));
    m.add("DROP TABLE nota_fiscal;");
    m.add("ALTER TABLE tmp_nota_fiscal RENAME TO nota_fiscal;");

    // Addresses present so far are marked as NFC-e ones, which keeps them apart from the model 55
    // rows added below.
    m.add("ALTER TABLE nfe_web_service ADD COLUMN modelo TEXT NOT NULL DEFAULT '65';");
    // The NF-e addresses a new file gets, under new keys.
    static const QStringList endpoints{"uf", "ambiente", "endereco_nfe_autorizacao", "endereco_nfe_consulta",
                                       "endereco_nfe_recepcao_evento", "endereco_nfe_inutilizacao"};
    QList<QVariantList> rows;
    // Reads the addresses from the schema of a new file, so they are not written out a second time
    // here. The values of r follow endpoints: r[0] is the state, r[1] the environment, r[2] to
    // r[5] the four service addresses.
    for (const auto &r : freshRows(m.freshSchema(), QStringLiteral("nfe_web_service"), endpoints,
                                   QStringLiteral("modelo = '55' ORDER BY uf, ambiente")))
        rows << QVariantList{generateUuidV1(), QStringLiteral("55"), r[0], r[1], QStringLiteral("4.00"), QString(),
                             QString(), r[2], r[3], r[4], r[5], QVariant()};
    // The twelve names match the twelve values of each row built above by position; a change to
    // one list must be made in the other. The relay is last and is left NULL.
    addRows(m.batch(), QStringLiteral("nfe_web_service"),
            {"id_nfe_web_service", "modelo", "uf", "ambiente", "versao", "endereco_qrcode", "endereco_danfe",
             "endereco_nfe_autorizacao", "endereco_nfe_consulta", "endereco_nfe_recepcao_evento",
             "endereco_nfe_inutilizacao", "proxy_api"},
            rows);

    m.add("ALTER TABLE config_nfe ADD COLUMN serie_nfe INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_nfe ADD COLUMN ultimo_numero_nfe INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_nfe ADD COLUMN ultimo_numero_nfce INTEGER NOT NULL DEFAULT 0;");
    // Takes the last NFC-e number from the old column of the first row and gives it to all rows:
    // if that row holds 1520, each gets 1520. COALESCE turns a NULL into 0, which the NOT NULL
    // column requires. Without this the count would restart from the default.
    m.add("UPDATE config_nfe SET ultimo_numero_nfce = COALESCE((SELECT ultimo_numero_ncfe FROM config_nfe "
          "ORDER BY rowid LIMIT 1), 0);");
    // As in step 42, the queued UPDATE has to read the old number before the column is removed;
    // the flush makes sure of that order.
    m.flush();
    SQFliteUtils::removerColuna(m.txn, QStringLiteral("config_nfe"), QStringLiteral("ultimo_numero_ncfe"));
});

// Gives the schema these steps start from and the highest one they reach. The step files after
// this one use the same form, so the second number has to match the last step registered above.
const UpgradableFrom desde23(23, 47);

}  // namespace

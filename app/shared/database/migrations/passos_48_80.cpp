// Upgrade steps of tables and tabs, integrated payments and payment orders,
// printing points, purchase invoices and stock entries, repairs of the till
// history and the later web-service columns.

#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/migration.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

namespace {

// A condition to be placed in the WHERE of statements that queue rows. It is true as soon as one
// base_centralizada row is active; otherwise the surrounding SELECT yields nothing and the queue
// stays as it was. It holds no percent sign, so it passes through arg unchanged.
const char *const kSyncLigada = "EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 1)";

// Web-service rows of a new file (`where` is the step's fixed condition).
QList<QVariantMap> webServicesNovos(MigrationContext &m, const char *where) {
    // The condition is placed in the text as it stands, so callers must pass fixed literals. All
    // columns are returned and read by name; a name the row does not have gives an invalid
    // QVariant, which is written as NULL. The read goes to the schema of a new database and does
    // not depend on what is queued for the one being upgraded.
    return m.freshSchema().query(QStringLiteral("SELECT * FROM nfe_web_service WHERE %1 ORDER BY uf, ambiente")
                                     .arg(QLatin1String(where)));
}

// Tills of `dispositivo` left open, other than its newest, close where the
// next one opened.
void fecharCaixasEsquecidos(MigrationContext &m, const QString &dispositivo) {
    // The newest till is picked among all tills of the device, including closed and deleted ones,
    // and is left out even when it is open, since it may be the one in use. If the newest is
    // already closed, every other open till still qualifies. The query runs at once, so the list
    // reflects the tables before any queued change.
    const auto abertos = m.txn.query(
        QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa WHERE id_dispositivo = ? AND "
                       "data_hora_deletado IS NULL AND data_fechamento IS NULL AND id_fechamento_caixa IS NOT "
                       "(SELECT id_fechamento_caixa FROM fechamento_caixa WHERE id_dispositivo = ? ORDER BY "
                       "data_hora_criado DESC LIMIT 1) ORDER BY data_hora_criado"),
        {dispositivo, dispositivo});
    // The closing time is the smallest opening time later than the till's own. Tills opened on day
    // 1, day 2 and day 5 with the first two left open are closed on day 2 and day 5. If no later
    // opening exists, MIN gives NULL and the till stays open. Times are compared as stored, so
    // they must share one format.
    for (const auto &row : abertos)
        m.add("UPDATE fechamento_caixa SET data_fechamento = (SELECT MIN(o.data_abertura) FROM fechamento_caixa o "
              "WHERE o.id_dispositivo = ? AND o.data_abertura > (SELECT data_abertura FROM fechamento_caixa WHERE "
              "id_fechamento_caixa = ?)) WHERE id_fechamento_caixa = ?;",
              {dispositivo, row.value(QStringLiteral("id_fechamento_caixa")), row.value(QStringLiteral("id_fechamento_caixa"))});
}

// The tables are made in an order that puts each referenced table before those that point at it.
// The columns on existing tables come last, with defaults of 0 or NULL, so sales and items from
// before the step need no other change.
const RegisterMigrationStep passo48(48, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_mesas_comandas (
  id_config_mesas_comandas TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0,
  tipo_atendimento INTEGER NOT NULL DEFAULT 0,
  pedir_localizacao INTEGER NOT NULL DEFAULT 0
);)");
    m.add(R"(CREATE TABLE mesa_config (
  id_mesa_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numero INTEGER NOT NULL,
  bloqueada INTEGER NOT NULL DEFAULT 0
);)");
    m.add(R"(CREATE TABLE comanda_config (
  id_comanda_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  numero INTEGER NOT NULL
);)");
    m.add(R"(CREATE TABLE taxa_servico (
  id_taxa_servico TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  tipo INTEGER NOT NULL,
  valor REAL NOT NULL DEFAULT 0,
  obrigatoria INTEGER NOT NULL DEFAULT 0
);)");
    // Both the table and the tab are optional, so a service can be tied to either, to both or only
    // to the free text in identificador. The sale is required, and its key changes are followed
    // through ON UPDATE CASCADE.
    m.add(R"(CREATE TABLE venda_atendimento (
  id_venda_atendimento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_mesa_config TEXT REFERENCES mesa_config(id_mesa_config) ON UPDATE CASCADE,
  id_comanda_config TEXT REFERENCES comanda_config(id_comanda_config) ON UPDATE CASCADE,
  identificador TEXT,
  em_fechamento INTEGER NOT NULL DEFAULT 0
);)");
    // Name, type, value and the obligatory flag are copied from taxa_servico into the sale, so
    // later edits of the fee leave past sales alone. valor is the fee as set up, and valor_total
    // sits beside it as a separate amount.
    m.add(R"(CREATE TABLE venda_taxa_servico (
  id_venda_taxa_servico TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_taxa_servico TEXT NOT NULL REFERENCES taxa_servico(id_taxa_servico) ON UPDATE CASCADE,
  nome TEXT NOT NULL,
  tipo INTEGER NOT NULL,
  valor REAL NOT NULL DEFAULT 0,
  valor_total REAL NOT NULL DEFAULT 0,
  obrigatoria INTEGER NOT NULL DEFAULT 0,
  selecionada INTEGER NOT NULL DEFAULT 0
);)");
    m.add(R"(CREATE TABLE venda_item_transferencia (
  id_venda_item_transferencia TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda_original TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_venda_item TEXT NOT NULL REFERENCES venda_item(id_venda_item) ON UPDATE CASCADE,
  data_hora_abertura_venda_original TEXT NOT NULL,
  qtd REAL NOT NULL,
  operacao INTEGER NOT NULL
);)");
    m.add("ALTER TABLE operador ADD COLUMN comissao_percentual REAL NOT NULL DEFAULT 0.0;");
    // With foreign keys enforced, SQLite accepts an added column with REFERENCES only if its
    // default is NULL. Items sold before this step therefore have no operator.
    m.add("ALTER TABLE venda_item ADD COLUMN id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE;");
    m.add("ALTER TABLE venda_item ADD comissao_reais REAL NOT NULL DEFAULT 0.0;");
    m.add("ALTER TABLE venda_item ADD comissao_percentual REAL NOT NULL DEFAULT 0.0;");
    m.add("ALTER TABLE venda_item ADD taxa_servico_reais_operacao REAL NOT NULL DEFAULT 0.0;");
    m.add("ALTER TABLE venda ADD COLUMN finalizacao_atendimentos INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda ADD COLUMN valor_total_taxas_servico REAL NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN id_dispositivo TEXT;");
    // Payments take over the device of their sale, which has to follow the ALTER that creates the
    // column. A payment whose sale can't be found gets NULL, which the column allows.
    m.add("UPDATE venda_forma_pagamento SET id_dispositivo = (SELECT v.id_dispositivo FROM venda v WHERE "
          "v.id_venda = venda_forma_pagamento.id_venda);");
    // Rows already stored and new rows without an explicit version both start at 1. The two tables
    // altered next were created earlier in this step, so these lines can't move above them.
    m.add("ALTER TABLE venda ADD COLUMN versao INTEGER NOT NULL DEFAULT 1;");
    m.add("ALTER TABLE venda_atendimento ADD COLUMN versao INTEGER NOT NULL DEFAULT 1;");
    m.add("ALTER TABLE mesa_config ADD COLUMN versao INTEGER NOT NULL DEFAULT 1;");
});

const RegisterMigrationStep passo49(49, [](MigrationContext &m) {
    // In the rebuilt table foto may be NULL. The update after the swap relies on this when it
    // empties the pictures of deleted rows but keeps the rows themselves, so that their deletion
    // date survives.
    m.add(R"(CREATE TABLE tmp_prod_foto (
  id_prod_foto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  foto BLOB,
  principal INTEGER NOT NULL DEFAULT 0
);)");
    m.add("INSERT INTO tmp_prod_foto (id_prod_foto, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
          "id_produto, foto, principal) SELECT id_prod_foto, data_hora_criado, data_hora_deletado, "
          "data_hora_ultima_alteracao, id_produto, foto, principal FROM prod_foto;");
    m.add("DROP TABLE prod_foto;");
    m.add("ALTER TABLE tmp_prod_foto RENAME TO prod_foto;");
    m.add("UPDATE prod_foto SET foto = NULL WHERE data_hora_deletado IS NOT NULL;");
    // Every photo is queued, the deleted ones with their emptied picture included, and without the
    // condition on active synchronisation that other steps use. It must follow the update, so that
    // each entry refers to the row as it will remain.
    m.add("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) SELECT 'prod_foto', "
          "id_prod_foto, 'update', datetime('now', 'localtime') FROM prod_foto;");
    m.add("ALTER TABLE cliente ADD COLUMN inscricao_estadual TEXT;");
    m.add("ALTER TABLE venda ADD COLUMN inscricao_estadual_cliente TEXT;");
    // The model 55 addresses are replaced as a whole and not updated one by one. Since the delete
    // comes before the insert in the same queue, no state is left with both an old and a new row.
    m.add("DELETE FROM nfe_web_service WHERE modelo = '55';");
    const QVariant proxy = migrationRelayAddress();
    QList<QVariantList> rows;
    for (const auto &r : webServicesNovos(m, "modelo = '55'")) {
        const QString uf = r.value(QStringLiteral("uf")).toString();
        // The values are positional and must stay in step with the twelve names passed to addRows
        // below. Each row gets a new key instead of the one in the fresh schema. The comparison
        // binds tighter than the conditional, so MG and SP get the relay address and all other
        // states get NULL.
        rows << QVariantList{generateUuidV1(), QStringLiteral("55"), uf, r.value(QStringLiteral("ambiente")),
                             QStringLiteral("4.00"), QString(), QString(), r.value(QStringLiteral("endereco_nfe_autorizacao")),
                             r.value(QStringLiteral("endereco_nfe_consulta")),
                             r.value(QStringLiteral("endereco_nfe_recepcao_evento")),
                             r.value(QStringLiteral("endereco_nfe_inutilizacao")),
                             uf == QStringLiteral("MG") || uf == QStringLiteral("SP") ? proxy : QVariant()};
    }
    addRows(m.batch(), QStringLiteral("nfe_web_service"),
            {"id_nfe_web_service", "modelo", "uf", "ambiente", "versao", "endereco_qrcode", "endereco_danfe",
             "endereco_nfe_autorizacao", "endereco_nfe_consulta", "endereco_nfe_recepcao_evento",
             "endereco_nfe_inutilizacao", "proxy_api"},
            rows);
});

const RegisterMigrationStep passo50(50, [](MigrationContext &m) {
    // The number 65 also matches a modelo stored as text, because SQLite converts the literal to
    // the column's type before comparing. Only MG is removed, and the rows inserted below replace
    // it.
    m.add("DELETE FROM nfe_web_service WHERE modelo = 65 AND uf = 'MG';");
    // The rows are built like those of step 49, with two differences: the QR code and DANFE
    // addresses are taken from the fresh schema, and the relay address is set on each of them, as
    // they are all for MG.
    QList<QVariantList> rows;
    for (const auto &r : webServicesNovos(m, "modelo = '65' AND uf = 'MG'"))
        rows << QVariantList{generateUuidV1(), QStringLiteral("65"), QStringLiteral("MG"), r.value(QStringLiteral("ambiente")),
                             QStringLiteral("4.00"), r.value(QStringLiteral("endereco_qrcode")),
                             r.value(QStringLiteral("endereco_danfe")), r.value(QStringLiteral("endereco_nfe_autorizacao")),
                             r.value(QStringLiteral("endereco_nfe_consulta")),
                             r.value(QStringLiteral("endereco_nfe_recepcao_evento")),
                             r.value(QStringLiteral("endereco_nfe_inutilizacao")), migrationRelayAddress()};
    addRows(m.batch(), QStringLiteral("nfe_web_service"),
            {"id_nfe_web_service", "modelo", "uf", "ambiente", "versao", "endereco_qrcode", "endereco_danfe",
             "endereco_nfe_autorizacao", "endereco_nfe_consulta", "endereco_nfe_recepcao_evento",
             "endereco_nfe_inutilizacao", "proxy_api"},
            rows);
    m.add("ALTER TABLE venda_item ADD COLUMN valor_total_complementos REAL NOT NULL DEFAULT 0.0;");
    // Only items that have complements are touched; the rest keep the 0.0 from the ALTER above.
    // Complements of 2.50 and 1.25 give 3.75. Rounding removes the tail left by adding binary
    // fractions, and COALESCE covers items whose complement prices are all NULL, where SUM would
    // give NULL and the column would refuse it.
    m.add("UPDATE venda_item SET valor_total_complementos = (SELECT COALESCE(ROUND(SUM(c.preco), 2), 0) FROM "
          "venda_item_complemento_item c WHERE c.id_venda_item = venda_item.id_venda_item) WHERE id_venda_item IN "
          "(SELECT id_venda_item FROM venda_item_complemento_item);");
});

const RegisterMigrationStep passo51(51, [](MigrationContext &m) {
    m.add("ALTER TABLE config_catalogo ADD COLUMN bloquear_pedidos_fora_do_horario INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo52(52, [](MigrationContext &m) {
    // Model 55 notes that refer to another note are queued again, but only those issued by this
    // device, so that several devices do not send the same note. COALESCE stands in the default
    // device key when none is recorded. The ordering makes the queue ids follow the date of issue.
    m.batch().add(QStringLiteral(
                      "INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) SELECT 'nota_fiscal', "
                      "id_nota_fiscal, 'update', datetime('now', 'localtime') FROM nota_fiscal WHERE %1 AND modelo = '55' "
                      "AND id_nota_fiscal_referenciada IS NOT NULL AND id_dispositivo = (SELECT COALESCE(id_dispositivo, "
                      "'00000000-0000-0000-0000-000000000000') FROM base_centralizada LIMIT 1) ORDER BY data_hora_emissao;")
                      .arg(QLatin1String(kSyncLigada)));
});

const RegisterMigrationStep passo54(54, [](MigrationContext &m) {
    // The offset is in seconds, and integer division leaves whole hours: -10800 gives -3. The sign
    // is written separately because padding a negative number to two places would give -3 and not
    // -03. The result in this example is -03:00.
    const int horas = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    const QString fuso = (horas < 0 ? QStringLiteral("-") : QString()) +
                         QStringLiteral("%1:00").arg(std::abs(horas), 2, 10, QLatin1Char('0'));
    // With the offset above, an opening time of 08:00 becomes 08:00-03:00. An hour that is NULL
    // stays NULL, since joining text to NULL gives NULL. The update is not repeatable: a second
    // run would append the offset twice.
    m.add("UPDATE config_catalogo_horario_atendimento SET inicio = inicio || ?, fim = fim || ?;", {fuso, fuso});
    // The hours were changed just before, but the entry queued is for the catalogue configuration
    // row. It is written only while synchronisation is active.
    m.batch().add(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) SELECT "
                                 "'config_catalogo', id_config_catalogo, 'update', datetime('now') FROM config_catalogo "
                                 "WHERE %1;")
                      .arg(QLatin1String(kSyncLigada)));
    m.add("ALTER TABLE config_catalogo ADD COLUMN id_dispositivo_polling TEXT NOT NULL DEFAULT "
          "'00000000-0000-0000-0000-000000000000';");
    m.add("ALTER TABLE config_ifood ADD COLUMN id_dispositivo_polling TEXT NOT NULL DEFAULT "
          "'00000000-0000-0000-0000-000000000000';");
    m.add(R"(CREATE TABLE instituicao_financeira (
  id_instituicao_financeira TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  cnpj TEXT NOT NULL,
  padrao INTEGER NOT NULL DEFAULT 0
);)");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN nome_instituicao TEXT;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN cnpj_instituicao TEXT;");
    // The configuration is rebuilt so that the single flag is_pedir_bandeira_cartao can give way
    // to four separate ones. All four are NOT NULL with a default of 0, so a new row asks for
    // nothing until it is set.
    m.add(R"(CREATE TABLE tmp_config_nfe (
  id_config_nfe TEXT PRIMARY KEY NOT NULL,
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
  tipo_emissao_nfce INTEGER NOT NULL,
  justificativa_contingencia_nfce TEXT NOT NULL,
  serie_nfce INTEGER NOT NULL,
  ultimo_numero_nfce INTEGER NOT NULL,
  cnpj_cpf_autorizado_obter_xml TEXT,
  data_hora_entrada_em_contingencia TEXT,
  ambiente INTEGER NOT NULL DEFAULT 1,
  nfc_habilitada INTEGER NOT NULL DEFAULT 1,
  informacoes_pos_habilitado INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_instituicao_financeira INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_bandeira_cartao INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_numero_autorizacao INTEGER NOT NULL DEFAULT 0,
  uuid_certificado_digital TEXT,
  imprimir_comprovante_nao_fiscal INTEGER NOT NULL DEFAULT 0,
  serie_nfe INTEGER NOT NULL,
  ultimo_numero_nfe INTEGER NOT NULL
);)");
    // The columns that keep their name and meaning. The old flag and the four new ones are absent
    // because the insert below maps them by hand.
    static const char *const nfe =
        "id_config_nfe, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, senha, vencimento, sujeito, "
        "certificado_digital_arquivo, id_csc, csc, motivo_cancelamento_nfce, tipo_emissao_nfce, "
        "justificativa_contingencia_nfce, serie_nfce, ultimo_numero_nfce, cnpj_cpf_autorizado_obter_xml, "
        "data_hora_entrada_em_contingencia, ambiente, nfc_habilitada, uuid_certificado_digital, "
        "imprimir_comprovante_nao_fiscal, serie_nfe, ultimo_numero_nfe";
    // The last four names and the last four values pair up by position, in an order that differs
    // from the table's. A configuration with is_pedir_bandeira_cartao 1 gets
    // informacoes_pos_habilitado 1, the card brand required, and the institution and authorisation
    // number not required; with 0 all four are 0. This way the upgrade does not start asking for
    // anything new.
    m.batch().add(QStringLiteral("INSERT INTO tmp_config_nfe (%1, informacoes_pos_habilitado, "
                                 "obrigatorio_informar_bandeira_cartao, obrigatorio_informar_instituicao_financeira, "
                                 "obrigatorio_informar_numero_autorizacao) SELECT %1, is_pedir_bandeira_cartao, "
                                 "is_pedir_bandeira_cartao, 0, 0 FROM config_nfe;")
                      .arg(QLatin1String(nfe)));
    m.add("DROP TABLE config_nfe;");
    m.add("ALTER TABLE tmp_config_nfe RENAME TO config_nfe;");
    m.add(R"(CREATE TABLE tmp_app_config (
  id_app_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  hide_config_nota_fiscal INTEGER,
  fonte_ncm TEXT,
  tutorial_cadastro_automatico_produto INTEGER,
  tutorial_importar_cliente INTEGER,
  numero_consultas_cadastro_automatico_produto_encontradas INTEGER,
  numero_consultas_cadastro_automatico_produto_nao_encontradas INTEGER,
  token_api TEXT,
  ultimo_historico_versoes_exibido TEXT,
  versao_minima TEXT,
  id_operador TEXT,
  senha_operador_logado TEXT,
  qtd_reenvio_email_recuperar_senha INTEGER NOT NULL DEFAULT 0,
  data_hora_ultimo_reenvio_email_recuperar_senha TEXT,
  app_name TEXT,
  primary_color INTEGER,
  secondary_color INTEGER,
  font_color INTEGER,
  font_in_primary_color INTEGER,
  font_in_secondary_color INTEGER,
  data_hora_ultima_verificacao_pos TEXT
);)");
    static const char *const app =
        "id_app_config, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, hide_config_nota_fiscal, "
        "fonte_ncm, tutorial_cadastro_automatico_produto, tutorial_importar_cliente, "
        "numero_consultas_cadastro_automatico_produto_encontradas, "
        "numero_consultas_cadastro_automatico_produto_nao_encontradas, token_api, ultimo_historico_versoes_exibido, "
        "versao_minima, id_operador, senha_operador_logado, qtd_reenvio_email_recuperar_senha, "
        "data_hora_ultimo_reenvio_email_recuperar_senha, app_name, primary_color, secondary_color, font_color, "
        "font_in_primary_color, font_in_secondary_color";
    // Any old column that is not in the list disappears with the old table.
    // data_hora_ultima_verificacao_pos is not in it either, so it starts as NULL.
    m.batch().add(QStringLiteral("INSERT INTO tmp_app_config (%1) SELECT %1 FROM app_config;").arg(QLatin1String(app)));
    m.add("DROP TABLE app_config;");
    m.add("ALTER TABLE tmp_app_config RENAME TO app_config;");
    // With payment-terminal settings the printers set up before were the
    // terminal's own.
    m.add("DELETE FROM impressora_config WHERE EXISTS (SELECT 1 FROM pos_config);");
    // The delete above tests pos_config, so the table can go only after it. As soon as it holds
    // one row, all printers are removed; when it is empty, none are.
    m.add("DROP TABLE pos_config;");
});

const RegisterMigrationStep passo55(55, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_pagamento_integrado_pos (
  id_config_pagamento_integrado_pos TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  serial TEXT NOT NULL,
  possui_pix INTEGER NOT NULL
);)");
    m.add(R"(CREATE TABLE config_pagamento_integrado (
  id_config_pagamento_integrado TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome_dispositivo TEXT NOT NULL,
  serial_dispositivo TEXT NOT NULL
);)");
    // The column is nullable, so transactions made before this step keep no terminal. It is
    // appended as the last column of the table, and the copy in step 60 relies on that position.
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN id_config_pagamento_integrado_pos TEXT REFERENCES "
          "config_pagamento_integrado_pos(id_config_pagamento_integrado_pos) ON UPDATE CASCADE;");
});

const RegisterMigrationStep passo56(56, [](MigrationContext &m) {
    m.add("ALTER TABLE config_catalogo ADD COLUMN aviso_sonoro INTEGER NOT NULL DEFAULT 0;");
    // A sale still in the queue that has a fiscal note also gets an entry for the link between the
    // two. Queue ids only grow, so the link comes after the sale's own entry. Sales without a note
    // and sales not in the queue are left out.
    m.batch().add(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) SELECT "
                                 "DISTINCT 'vincular_venda_nota_fiscal', v.id_venda, 'insert', datetime('now', "
                                 "'localtime') FROM venda v WHERE %1 AND v.id_nota_fiscal IS NOT NULL AND v.id_venda IN "
                                 "(SELECT id_entidade FROM sincronizacao WHERE nome_entidade = 'venda');")
                      .arg(QLatin1String(kSyncLigada)));
    m.add("UPDATE nfe_web_service SET proxy_api = ? WHERE uf = 'MA';", {migrationRelayAddress()});
});

const RegisterMigrationStep passo58(58, [](MigrationContext &m) {
    // The read happens at once and feeds the repairs inside the condition. With no
    // base_centralizada row there is no device to work on, so those are skipped, while the new
    // columns and tables further down are still made.
    const auto base = m.txn.query(QStringLiteral("SELECT id_dispositivo FROM base_centralizada;"));
    if (!base.isEmpty()) {
        const QString dispositivo = base.first().value(QStringLiteral("id_dispositivo")).toString();
        // A closing holds one total per payment kind: more rows than kinds
        // are repeats, of which the newest of each kind stays.
        static const int kTiposPagamento = 8;
        // Only undeleted totals are counted, so a closing repaired earlier does not come up again.
        // A closing with exactly 8 is complete and is left alone; one with 9 has at least one kind
        // twice.
        const auto repetidos = m.txn.query(
            QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa fc WHERE id_dispositivo = ? AND (SELECT "
                           "COUNT(*) FROM fechamento_caixa_forma_pagamento f WHERE f.id_fechamento_caixa = "
                           "fc.id_fechamento_caixa AND f.data_hora_deletado IS NULL) > ?"),
            {dispositivo, kTiposPagamento});
        // A total is marked deleted when a newer one of the same kind exists in the same closing,
        // with the row id deciding equal dates. Of rows 4 and 9 created at the same moment, 9
        // stays. The newest never has a newer rival, so it survives whatever order the rows are
        // visited in, and each kind keeps exactly one. Using the creation date as the deletion
        // date marks the repeat as never valid.
        for (const auto &row : repetidos)
            m.add("UPDATE fechamento_caixa_forma_pagamento SET data_hora_deletado = data_hora_criado WHERE "
                  "id_fechamento_caixa = ? AND id_dispositivo = ? AND data_hora_deletado IS NULL AND EXISTS (SELECT 1 "
                  "FROM fechamento_caixa_forma_pagamento n WHERE n.id_fechamento_caixa = "
                  "fechamento_caixa_forma_pagamento.id_fechamento_caixa AND n.forma_pagamento = "
                  "fechamento_caixa_forma_pagamento.forma_pagamento AND n.data_hora_deletado IS NULL AND "
                  "(n.data_hora_criado > fechamento_caixa_forma_pagamento.data_hora_criado OR (n.data_hora_criado = "
                  "fechamento_caixa_forma_pagamento.data_hora_criado AND n.rowid > "
                  "fechamento_caixa_forma_pagamento.rowid)));",
                  {row.value(QStringLiteral("id_fechamento_caixa")), dispositivo});
        // The closings queued here leave out the newest till. That is why the query that follows
        // can read that till straight away, although none of these updates has run yet.
        fecharCaixasEsquecidos(m, dispositivo);
        // A new till opens where the last one closed.
        const auto ultimo = m.txn.query(QStringLiteral("SELECT data_fechamento FROM fechamento_caixa WHERE "
                                                       "id_dispositivo = ? ORDER BY data_hora_criado DESC LIMIT 1"),
                                        {dispositivo});
        // Nothing is inserted when the device has no till at all or when its newest one is still
        // open, since that till goes on being used.
        if (!ultimo.isEmpty() && !ultimo.first().value(QStringLiteral("data_fechamento")).isNull()) {
            const QVariant fechamento = ultimo.first().value(QStringLiteral("data_fechamento"));
            // The new till is both created and opened at the moment the last one closed: a till
            // closed at 22:00 is followed by one opened at 22:00. This leaves no gap, and its
            // creation date makes it the newest of the device in later searches.
            m.add("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                  "VALUES (?, ?, ?, ?);",
                  {generateUuidV1(), fechamento, fechamento, dispositivo});
        }
    }
    m.add("ALTER TABLE config_catalogo ADD COLUMN pedidos_menu_digital_habilitado INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE venda_item ADD COLUMN id_pedido_menu_digital TEXT;");
    m.add("ALTER TABLE venda_item ADD COLUMN codigo_pedido_menu_digital TEXT;");
    m.add(R"(CREATE TABLE integracoes_pedido_error (
  id_integracoes_pedido_error TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_pedido TEXT NOT NULL,
  integrador INTEGER NOT NULL,
  json TEXT NOT NULL,
  error TEXT NOT NULL
);)");
    // The old id column holds the order's own id and becomes id_pedido, and the old primary key
    // becomes the new one, stored as text. The constant 1 goes into integrador for all rows
    // carried over, as they come from the iFood table. The drop below must wait for this copy.
    m.add("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, data_hora_criado, data_hora_deletado, "
          "data_hora_ultima_alteracao, id_pedido, integrador, json, error) SELECT id_order_error_ifood, "
          "data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, id, 1, json, error FROM order_error_ifood;");
    m.add("DROP TABLE order_error_ifood;");
});

const RegisterMigrationStep passo59(59, [](MigrationContext &m) {
    m.add("ALTER TABLE nfe_web_service ADD COLUMN endereco_nfe_ret_autorizacao TEXT;");
    m.add("ALTER TABLE nota_fiscal ADD COLUMN n_rec TEXT;");
    // Only the new address is set, matched by state and environment, so the other columns of those
    // rows are untouched. States other than SP and BA keep NULL in it.
    for (const auto &r : webServicesNovos(m, "modelo = '55' AND uf IN ('SP', 'BA')"))
        m.add("UPDATE nfe_web_service SET endereco_nfe_ret_autorizacao = ? WHERE modelo = '55' AND uf = ? AND "
              "ambiente = ?;",
              {r.value(QStringLiteral("endereco_nfe_ret_autorizacao")), r.value(QStringLiteral("uf")),
               r.value(QStringLiteral("ambiente"))});
    // The QR code address of AM is replaced for environment 2 alone; its row for the other
    // environment is not touched.
    for (const auto &r : webServicesNovos(m, "modelo = '65' AND uf = 'AM' AND ambiente = 2"))
        m.add("UPDATE nfe_web_service SET endereco_qrcode = ? WHERE modelo = '65' AND uf = 'AM' AND ambiente = 2;",
              {r.value(QStringLiteral("endereco_qrcode"))});
});

const RegisterMigrationStep passo60(60, [](MigrationContext &m) {
    m.add("ALTER TABLE config_catalogo ADD COLUMN aviso_sonoro_continuo INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_ifood ADD COLUMN aviso_sonoro INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE config_ifood ADD COLUMN aviso_sonoro_continuo INTEGER NOT NULL DEFAULT 0;");
    // The table is rebuilt so that id_config_pagamento_integrado_pos becomes a plain text column.
    // Step 55 had declared it with a reference, which SQLite can't take away by altering the
    // table. A transaction can now keep the id of a terminal that no longer exists.
    m.add(R"(CREATE TABLE tmp_venda_forma_pagamento_transacao (
  id_venda_forma_pagamento_transacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_transacao TEXT NOT NULL,
  codigo_autorizacao TEXT NOT NULL,
  nsu_transacao TEXT NOT NULL,
  parcela INTEGER NOT NULL,
  modelo_pos INTEGER NOT NULL,
  id_venda_forma_pagamento TEXT NOT NULL REFERENCES venda_forma_pagamento(id_venda_forma_pagamento) ON UPDATE CASCADE,
  id_config_pagamento_integrado_pos TEXT
);)");
    // SELECT * matches columns purely by position, so the new table must list the same eleven
    // columns in the same order as the old one. That is also why the two extra columns are added
    // only after the swap: before it, the counts would differ and the insert would fail.
    m.add("INSERT INTO tmp_venda_forma_pagamento_transacao SELECT * FROM venda_forma_pagamento_transacao;");
    m.add("DROP TABLE venda_forma_pagamento_transacao;");
    m.add("ALTER TABLE tmp_venda_forma_pagamento_transacao RENAME TO venda_forma_pagamento_transacao;");
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN serial_pagamento_integrado_aplicativo TEXT;");
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN data_hora_transacao TEXT;");
});

// With no WHERE, this clears the relay for all states and models, including the addresses set in
// steps 49, 50 and 56.
const RegisterMigrationStep passo61(61, [](MigrationContext &m) { m.add("UPDATE nfe_web_service SET proxy_api = null;"); });

const RegisterMigrationStep passo63(63, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_ordem_pagamento (
  id_config_ordem_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_empresa INTEGER NOT NULL
);)");
    m.add(R"(CREATE TABLE config_ordem_pagamento_pos (
  id_config_ordem_pagamento_pos TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_pos INTEGER NOT NULL,
  nome TEXT NOT NULL,
  serial TEXT NOT NULL
);)");
    // REFERENCES venda without a column points at that table's primary key. There is no ON UPDATE
    // CASCADE here, unlike in most tables around it, so with foreign keys enforced the key of a
    // sale can't be changed while a payment order refers to it.
    m.add(R"(CREATE TABLE venda_ordem_pagamento (
  id_venda_ordem_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_ordem_pagamento INTEGER NOT NULL,
  id_venda TEXT REFERENCES venda NOT NULL,
  nome_pos TEXT NOT NULL,
  status INTEGER NOT NULL
);)");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN serial_ordem_pagamento_aplicativo TEXT;");
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN nome_ordem_pagamento_aplicativo TEXT;");
    // The clearing of step 61 is done once more, again for all rows, so a relay address written in
    // between does not remain.
    m.add("UPDATE nfe_web_service SET proxy_api = null;");
});

const RegisterMigrationStep passo64(64, [](MigrationContext &m) {
    // The default turns synchronous sending on for all rows, and the update below then turns it
    // off for model 55 in BA and SP. These are the same two states that step 59 gave an address
    // for fetching the result separately.
    m.add("ALTER TABLE nfe_web_service ADD COLUMN transmissao_sincrona INTEGER DEFAULT 1;");
    m.add("UPDATE nfe_web_service SET transmissao_sincrona = 0 WHERE modelo = '55' AND uf IN ('BA', 'SP');");
});

const RegisterMigrationStep passo65(65, [](MigrationContext &m) {
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN tipo_parcelamento INTEGER;");
});

const RegisterMigrationStep passo68(68, [](MigrationContext &m) {
    for (const char *column : {"id_item_pizza_ifood", "id_grupo_opcoes_tamanhos_pizza_ifood",
                               "id_grupo_opcoes_massas_pizza_ifood", "id_grupo_opcoes_bordas_pizza_ifood",
                               "id_grupo_opcoes_sabores_pizza_ifood"})
        m.batch().add(QStringLiteral("ALTER TABLE prod_subgrupo ADD COLUMN %1 TEXT;").arg(QLatin1String(column)));
    // The iFood pizza ids now sit on the subgroup, in the five columns added above, and no longer
    // on the product or the option. The old values are not carried over. DROP COLUMN fails if the
    // column is absent or still used by an index, so both must be as earlier steps left them.
    m.add("ALTER TABLE produto DROP COLUMN id_size_pizza_ifood;");
    m.add("ALTER TABLE prod_complemento_item DROP COLUMN id_edge_crust_pizza_ifood;");
});

const RegisterMigrationStep passo69(69, [](MigrationContext &m) {
    m.add("ALTER TABLE venda_forma_pagamento_transacao ADD COLUMN codigo_transacao TEXT;");
    const auto base = m.txn.query(QStringLiteral("SELECT id_dispositivo FROM base_centralizada;"));
    // The till repair of step 58 is applied again for tills left open since then. Tills already
    // closed are not selected, so running it twice changes nothing for them. Unlike step 58, this
    // one neither removes repeated totals nor opens a new till.
    if (!base.isEmpty()) fecharCaixasEsquecidos(m, base.first().value(QStringLiteral("id_dispositivo")).toString());
});

const RegisterMigrationStep passo70(70, [](MigrationContext &m) {
    m.add("ALTER TABLE config_nfe ADD COLUMN informacoes_adicionais TEXT;");
});

const RegisterMigrationStep passo71(71, [](MigrationContext &m) {
    // The row is read now because the table is dropped at the end of the step. On an empty table,
    // value(0) returns an empty map instead of failing, and each lookup below then falls back to
    // its default.
    const QVariantMap antiga = m.txn.query(QStringLiteral("SELECT * FROM config_negociacao;")).value(0);
    // Apart from the next service number, the settings are NOT NULL without a default, so whoever
    // writes a row has to give them all, as the insert below does.
    m.add(R"(CREATE TABLE config_comprovantes (
  id_config_comprovantes TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado_cancelamento INTEGER NOT NULL,
  habilitado_carne_pagamento INTEGER NOT NULL,
  habilitado_fechamento_caixa INTEGER NOT NULL,
  habilitado_nfce INTEGER NOT NULL,
  habilitado_numero_atendimento INTEGER NOT NULL,
  proximo_numero_atendimento INTEGER,
  habilitado_pix INTEGER NOT NULL,
  habilitado_recebimento INTEGER NOT NULL,
  habilitado_sangria INTEGER NOT NULL,
  habilitado_suprimento INTEGER NOT NULL,
  habilitado_ticket INTEGER NOT NULL,
  habilitado_transacao_pos INTEGER NOT NULL,
  habilitado_venda INTEGER NOT NULL
);)");
    // Returns the old setting, or padrao when there is none. isNull is true both for a column
    // stored as NULL and for one that is not in the map, so an empty config_negociacao and an
    // unset field are treated alike.
    const auto ou = [&](const char *column, const QVariant &padrao) {
        const QVariant v = antiga.value(QString::fromLatin1(column));
        return v.isNull() ? padrao : v;
    };
    // One row is inserted whether or not there was an old configuration. Receipts are switched on,
    // except the service number and the ticket, which keep their old setting or take 0. With an
    // old row of number enabled, next number 37 and ticket NULL, the result is 1, 37 and 0. The
    // fifteen values follow the column list by position.
    m.add("INSERT INTO config_comprovantes (id_config_comprovantes, data_hora_criado, habilitado_cancelamento, "
          "habilitado_carne_pagamento, habilitado_fechamento_caixa, habilitado_nfce, habilitado_numero_atendimento, "
          "proximo_numero_atendimento, habilitado_pix, habilitado_recebimento, habilitado_sangria, "
          "habilitado_suprimento, habilitado_ticket, habilitado_transacao_pos, habilitado_venda) VALUES "
          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
          {generateUuidV1(), migrationNow(), 1, 1, 1, 1, ou("habilitado_numero_atendimento", 0),
           ou("proximo_numero_atendimento", QVariant()), 1, 1, 1, 1, ou("habilitado_ticket", 0), 1, 1});
    m.add("DROP TABLE config_negociacao;");
});

const RegisterMigrationStep passo72(72, [](MigrationContext &m) {
    m.add(R"(CREATE TABLE config_ponto_impressao (
  id_config_ponto_impressao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  servidor TEXT NOT NULL,
  porta TEXT NOT NULL,
  tamanho_bobina_impressora INTEGER NOT NULL,
  aumentar_fonte_impressao INTEGER NOT NULL,
  numero_colunas INTEGER NOT NULL
);)");
    // The printing point is stored on the sold item and its components as well as on the product,
    // so an item can keep its own when the product is assigned elsewhere. The column is nullable,
    // so rows already stored have no point. Table names can't be bound, which is why fixed
    // literals are spliced in.
    for (const char *table : {"produto", "venda_item", "venda_item_composicao"})
        m.batch().add(QStringLiteral("ALTER TABLE %1 ADD COLUMN id_config_ponto_impressao TEXT REFERENCES "
                                     "config_ponto_impressao(id_config_ponto_impressao) ON UPDATE CASCADE;")
                          .arg(QLatin1String(table)));
    m.add("ALTER TABLE venda_forma_pagamento ADD COLUMN pagamento_cancelado_pelo_usuario INTEGER NOT NULL DEFAULT 0;");
});

const RegisterMigrationStep passo73(73, [](MigrationContext &m) {
    // The substitute and referenced notes are plain text here, without REFERENCES, so a note can
    // name another that is not in the table.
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
  n_rec TEXT
);)");
    static const char *const colunas =
        "id_nota_fiscal, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, modelo, "
        "is_ambiente_producao, chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, "
        "xml_enviado_autorizacao, xml_retornado_autorizacao, protocolo_autorizacao, c_msg, x_msg, "
        "xml_enviado_cancelamento, xml_retornado_cancelamento, protocolo_cancelamento, situacao, is_offline, "
        "is_pendente, is_arquivada, id_dispositivo, id_nota_fiscal_substituta, id_nota_fiscal_referenciada, n_rec";
    // The copy names its columns on both sides, so it does not depend on the order they had in the
    // old table, where n_rec was appended by step 59.
    m.batch().add(QStringLiteral("INSERT INTO tmp_nota_fiscal (%1) SELECT %1 FROM nota_fiscal;").arg(QLatin1String(colunas)));
    m.add("DROP TABLE nota_fiscal;");
    m.add("ALTER TABLE tmp_nota_fiscal RENAME TO nota_fiscal;");
    // Dropping a table drops its indexes, so the rule has to be set up again after the swap. It
    // covers undeleted notes only: number 100 of series 1, model 65 can be in use once, while any
    // number of deleted notes may carry it.
    m.add("CREATE UNIQUE INDEX IF NOT EXISTS nota_fiscal_numero_serie_ukey ON nota_fiscal (serie, numero, modelo) "
          "WHERE data_hora_deletado IS NULL;");
    m.add("ALTER TABLE config_comprovantes ADD COLUMN habilitado_pedido_atendimento INTEGER NOT NULL DEFAULT 1;");
});

const RegisterMigrationStep passo74(74, [](MigrationContext &m) {
    // Repeated product codes get new ones above the largest, unless the cloud
    // owns the codes.
    const bool syncLigada = m.txn.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM base_centralizada WHERE "
                                                       "ativada = 1) AS base_centralizada_ativa"))
                                .value(0)
                                .value(QStringLiteral("base_centralizada_ativa"))
                                .toInt() != 0;
    // The ids are read now, but each new code is worked out when its queued update runs and so
    // sees the codes given before it. With two products on code 5 and a largest code of 9, they
    // become 10 and 11. Each member of the group is renumbered, the first included, so 5 is then
    // free.
    if (!syncLigada)
        for (const auto &row : m.txn.query(QStringLiteral(
                 "SELECT id_produto FROM produto WHERE codigo_produto IN (SELECT codigo_produto FROM produto GROUP BY "
                 "codigo_produto HAVING COUNT(*) > 1) ORDER BY codigo_produto, rowid")))
            m.add("UPDATE produto SET codigo_produto = (SELECT COALESCE(MAX(codigo_produto), 0) + 1 FROM produto) "
                  "WHERE id_produto = ?;",
                  {row.value(QStringLiteral("id_produto"))});
    // IF EXISTS: a file without the index (or with it) must still open.
    m.add("DROP INDEX IF EXISTS nota_fiscal_numero_serie_ukey;");
    // The name is the same as in step 73, so without the drop above IF NOT EXISTS would keep the
    // narrower index and this line would do nothing. The same number may now exist once with
    // is_offline 0 and once with 1. SQLite treats NULLs in a unique index as different, so rows
    // with is_offline NULL do not collide with each other.
    m.add("CREATE UNIQUE INDEX IF NOT EXISTS nota_fiscal_numero_serie_ukey ON nota_fiscal (serie, numero, modelo, "
          "is_offline) WHERE data_hora_deletado IS NULL;");
    // Notes whose sale link is queued but not the note itself. The key comes
    // from the file (perhaps from the cloud): it is bound, never spliced.
    for (const auto &row : m.txn.query(QStringLiteral(
             "SELECT v.id_nota_fiscal FROM venda v WHERE v.id_nota_fiscal IS NOT NULL AND EXISTS (SELECT 1 FROM "
             "sincronizacao s WHERE s.nome_entidade = 'vincular_venda_nota_fiscal' AND s.id_entidade = v.id_venda) AND "
             "NOT EXISTS (SELECT 1 FROM sincronizacao s WHERE s.nome_entidade = 'nota_fiscal' AND s.id_entidade = "
             "v.id_nota_fiscal)")))
        m.add("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES ('nota_fiscal', ?, "
              "'insert', datetime('now', 'localtime'));",
              {row.value(QStringLiteral("id_nota_fiscal"))});
    m.add("ALTER TABLE permissoes_operadores ADD COLUMN validar_reimpressao_ticket INTEGER NOT NULL DEFAULT 1;");
});

const RegisterMigrationStep passo75(75, [](MigrationContext &m) {
    // The column came in with the rebuild of app_config in step 54, where it was left out of the
    // copy.
    m.add("ALTER TABLE app_config DROP COLUMN data_hora_ultima_verificacao_pos;");
});

const RegisterMigrationStep passo76(76, [](MigrationContext &m) {
    // The product is tied to the supplier by the supplier's tax number and not by a key, as there
    // is no supplier table to refer to here. quantidade_produto is kept per pair of supplier and
    // product, next to the unit used on the note.
    m.add(R"(CREATE TABLE produto_fornecedor (
  id_produto_fornecedor TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cpf_cnpj_fornecedor TEXT NOT NULL,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  unidade_nota TEXT NOT NULL,
  quantidade_produto REAL NOT NULL
);)");
    m.add(R"(CREATE TABLE nota_fiscal_compra (
  id_nota_fiscal_compra TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome_fornecedor TEXT NOT NULL,
  cpf_cnpj_fornecedor TEXT NOT NULL,
  chave_acesso TEXT NOT NULL,
  serie INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  data_hora_emissao TEXT NOT NULL,
  xml_compactado BLOB,
  situacao INTEGER NOT NULL,
  valor_total REAL NOT NULL,
  manifestacao_realizada INTEGER NOT NULL
);)");
    m.add(R"(CREATE TABLE entrada (
  id_entrada TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_nota_fiscal_compra TEXT NOT NULL REFERENCES nota_fiscal_compra(id_nota_fiscal_compra) ON UPDATE CASCADE,
  tipo_entrada INTEGER
);)");
    // This has to follow the creation of entrada. Adjustments already in the ledger get NULL,
    // meaning that they do not come from a stock entry.
    m.add("ALTER TABLE prod_ajuste_estoque ADD COLUMN id_entrada TEXT REFERENCES entrada(id_entrada) ON UPDATE CASCADE;");
    m.add("ALTER TABLE nfe_web_service ADD COLUMN endereco_dfe_consulta TEXT;");
    // Both columns must exist before the updates below run. Those take one address per environment
    // and write it to all states: MAX skips NULL, so an address present in just some of the fresh
    // rows is still found.
    m.add("ALTER TABLE nfe_web_service ADD COLUMN endereco_dfe_recepcao TEXT;");
    // The national endpoints of each environment, as a new file has them.
    for (const auto &r : m.freshSchema().query(QStringLiteral(
             "SELECT ambiente, MAX(endereco_dfe_consulta) AS consulta, MAX(endereco_dfe_recepcao) AS recepcao FROM "
             "nfe_web_service GROUP BY ambiente ORDER BY ambiente")))
        m.add("UPDATE nfe_web_service SET endereco_dfe_consulta = ?, endereco_dfe_recepcao = ? WHERE ambiente = ?;",
              {r.value(QStringLiteral("consulta")), r.value(QStringLiteral("recepcao")), r.value(QStringLiteral("ambiente"))});
    // The two counters start at 0. The time of the next query is required and has no default, so a
    // row can't be stored without deciding it.
    m.add(R"(CREATE TABLE config_dfe (
  id_config_dfe TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  ult_nsu INTEGER NOT NULL DEFAULT 0,
  max_nsu INTEGER NOT NULL DEFAULT 0,
  data_hora_proxima_consulta TEXT NOT NULL
);)");
});

const RegisterMigrationStep passo77(77, [](MigrationContext &m) {
    m.add("ALTER TABLE produto_fornecedor ADD COLUMN codigo_produto_fornecedor TEXT;");
    // The two rules on the entry change places: the purchase note becomes optional, which allows
    // entries made without one, and the type becomes required. SQLite can't change NOT NULL on an
    // existing column, hence the rebuild.
    m.add(R"(CREATE TABLE tmp_entrada (
  id_entrada TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_nota_fiscal_compra TEXT REFERENCES nota_fiscal_compra(id_nota_fiscal_compra) ON UPDATE CASCADE,
  tipo_entrada INTEGER NOT NULL
);)");
    // The copy is positional, which works because both tables list the same six columns in the
    // same order. Each row must have its tipo_entrada set, since a NULL would be refused by the
    // new table and stop the copy.
    m.add("INSERT INTO tmp_entrada SELECT * FROM entrada;");
    m.add("DROP TABLE entrada;");
    m.add("ALTER TABLE tmp_entrada RENAME TO entrada;");
});

const RegisterMigrationStep passo78(78, [](MigrationContext &m) {
    // The order matters beyond the insert: position 0 is the key, which the loop replaces, and
    // position 11 is proxy_api, which it clears by number. A name added or moved before either of
    // them means changing those lines as well.
    static const QStringList columns{"id_nfe_web_service", "modelo", "uf", "ambiente", "versao", "endereco_qrcode",
                                     "endereco_danfe", "endereco_nfe_autorizacao", "endereco_nfe_consulta",
                                     "endereco_nfe_recepcao_evento", "endereco_nfe_inutilizacao", "proxy_api",
                                     "endereco_nfe_ret_autorizacao", "transmissao_sincrona", "endereco_dfe_consulta",
                                     "endereco_dfe_recepcao"};
    QList<QVariantList> rows;
    for (const auto &r : webServicesNovos(m, "modelo = '65' AND uf = 'SC'")) {
        QVariantList values{generateUuidV1()};
        // Starting at 1 skips the key, which has just been generated, so the row's key in the
        // fresh schema is not reused. Reading by name keeps the values in the order of the list.
        for (int i = 1; i < columns.size(); ++i) values << r.value(columns[i]);
        values[11] = QVariant();  // no relay
        rows << values;
    }
    addRows(m.batch(), QStringLiteral("nfe_web_service"), columns, rows);
});

const RegisterMigrationStep passo80(80, [](MigrationContext &m) {
    m.add("ALTER TABLE produto ADD COLUMN producao_propria INTEGER NOT NULL DEFAULT 0;");
    m.add("ALTER TABLE app_config ADD COLUMN serial_aplicativo TEXT;");
    m.add("ALTER TABLE app_config ADD COLUMN serial_hardware TEXT;");
    m.add("ALTER TABLE app_config ADD COLUMN migracao_serial_realizada INTEGER NOT NULL DEFAULT 0;");
    const QString serial = arquivo_banco::serialHardware();
    // The update must come after the three columns are added. It has no WHERE, so each row would
    // get the same pair of serials. An empty hardware serial is stored as NULL, so that it can be
    // told from a real one, and migracao_serial_realizada is left at 0.
    m.add("UPDATE app_config SET serial_aplicativo = ?, serial_hardware = ?;",
          {generateUuidV1(), serial.isEmpty() ? QVariant() : QVariant(serial)});
    // The flag is set to 0 again for BA, whatever its value was after step 64; the row for SP is
    // not touched here.
    m.add("UPDATE nfe_web_service SET transmissao_sincrona = 0 WHERE modelo = '55' AND uf = 'BA';");
});

// The upper bound equals the last step registered above and moves with it. The numbers 53, 57, 62,
// 66, 67 and 79 have no step here, so gaps in the sequence are normal.
const UpgradableFrom desde47(47, 80);

}  // namespace

#pragma once

// A file as the previous build of the program wrote it: schema version 117,
// without the tables that landed at 117 (stock counts, stock entries and
// purchase invoices, the online catalogue, iFood, the sync devices) and so
// without their triggers, with the stock adjustment's entry column linked to
// nothing (there was no entry table to link it to), without the sale queue
// triggers of that work, with the NFC-e consultation addresses of 24 states
// empty, and without what the steps after 117 changed. No genuine old file is
// kept: it is rebuilt from a new file by undoing the later steps' shapes
// (tests/database_upgrade/old_files.h). At an older version it is the same
// file taken further back.

#include "app/shared/database/sqlite_connection.h"
#include "tests/database_upgrade/old_files.h"

#include <QStringList>

namespace arquivo_anterior {

inline constexpr int kVersao = 117;

inline const QStringList &tabelasPosteriores() {
    static const QStringList t{
        "entrada", "entrada_item", "nota_fiscal_compra", "produto_fornecedor", "balanco_estoque",
        "balanco_estoque_item", "config_catalogo", "config_catalogo_horario_atendimento", "config_ifood",
        "taxa_delivery", "integracoes_pedido_error", "sincronizacao_ifood", "dispositivo_cliente", "documento_dfe_nao_lido",
        "linha_refeita_conferencia", "venda_numeracao", "venda_numeracao_conferencia", "venda_transferencia_pendente",
        "nota_fiscal_numero_usado", "carga_inicial_deixado"};
    return t;
}

inline const QStringList &estadosSemEndereco() {
    static const QStringList e{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS",
                               "MT", "PA", "PB", "PE", "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
    return e;
}

inline void apagarEnderecosConsulta(SqlConnection &db, const QStringList &ufs) {
    for (const QString &uf : ufs)
        db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_qrcode = '', endereco_danfe = '' "
                                  "WHERE modelo = '65' AND uf = ?"),
                   {uf});
}

// The stock adjustments as that build declared them: `id_entrada` a plain
// column. Rows, and the table's triggers, stay.
inline void ajusteSemVinculoComEntrada(SqlConnection &db) {
    QStringList triggers;
    for (const auto &r : db.query(QStringLiteral(
             "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prod_ajuste_estoque'")))
        triggers << r.value(QStringLiteral("sql")).toString();
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    db.execute(QStringLiteral("ALTER TABLE prod_ajuste_estoque RENAME TO prod_ajuste_estoque_novo"));
    db.execute(QStringLiteral(R"(CREATE TABLE prod_ajuste_estoque (
  id_prod_ajuste_estoque TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_dispositivo TEXT NOT NULL DEFAULT '00000000-0000-0000-0000-000000000000',
  qtd_ajuste DOUBLE NOT NULL,
  id_entrada TEXT
))"));
    db.execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (rowid, id_prod_ajuste_estoque, data_hora_criado, "
                              "data_hora_deletado, data_hora_ultima_alteracao, id_produto, id_dispositivo, qtd_ajuste, "
                              "id_entrada) SELECT rowid, id_prod_ajuste_estoque, data_hora_criado, data_hora_deletado, "
                              "data_hora_ultima_alteracao, id_produto, id_dispositivo, qtd_ajuste, id_entrada "
                              "FROM prod_ajuste_estoque_novo"));
    db.execute(QStringLiteral("DROP TABLE prod_ajuste_estoque_novo"));
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString &t : triggers) db.execute(t);
}

// A new file (closed) turned into one the previous build wrote at `versao`
// (117, or older down to 102), stamped with that version.
inline void comoArquivoAnterior(SqlConnection &db, int versao = kVersao) {
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    upgrade::downgradeTo(db, versao);
    for (const QString &t : tabelasPosteriores()) db.execute(QStringLiteral("DROP TABLE ") + t);
    ajusteSemVinculoComEntrada(db);
    for (const char *t : {"sincronizacao_venda_insert", "sincronizacao_venda_deletada", "sincronizacao_vincular_venda_nota_fiscal"})
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + QString::fromLatin1(t));
    apagarEnderecosConsulta(db, estadosSemEndereco());
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(versao));
}

}  // namespace arquivo_anterior

#pragma once

// Older files rebuilt from a new one by undoing the later steps' shapes (no
// genuine old files exist), and a comparison of two files' schemas.

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace upgrade {

// Tables with columns (type, not null, default), indexes (table, unique,
// columns, condition) and trigger names of one file.
struct Schema {
    QMap<QString, QMap<QString, QString>> columns;
    QMap<QString, QString> indexes;
    QSet<QString> triggers;
};

inline Schema snapshot(SqlExecutor &db) {
    Schema s;
    for (const auto &t : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        const QString table = t.value(QStringLiteral("name")).toString();
        auto &cols = s.columns[table];
        for (const auto &c : db.query(QStringLiteral("PRAGMA table_info(") + SQFliteUtils::quoteIdentifier(table) + ")"))
            cols[c.value("name").toString()] = c.value("type").toString().toUpper() + QStringLiteral(" notnull=") +
                                               c.value("notnull").toString() + QStringLiteral(" pk=") +
                                               c.value("pk").toString() + QStringLiteral(" default=") +
                                               c.value("dflt_value").toString().remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    }
    for (const auto &i : db.query(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))) {
        const QString name = i.value("name").toString();
        QStringList cols;
        for (const auto &c : db.query(QStringLiteral("PRAGMA index_info(") + SQFliteUtils::quoteIdentifier(name) + ")"))
            cols << c.value("name").toString();
        const QString sql = i.value("sql").toString();
        const int where = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
        // A partial index's condition names the time of the step that made it.
        QString condition = where < 0 ? QString() : sql.mid(where).section(QLatin1Char('>'), 0, 0).simplified();
        s.indexes[name] = i.value("tbl_name").toString() + QStringLiteral("(") + cols.join(QLatin1Char(',')) +
                          QStringLiteral(")") + (sql.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) ? " unique" : "") +
                          condition;
    }
    for (const auto &t : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")))
        s.triggers.insert(t.value("name").toString());
    return s;
}

// Every way `got` differs from `want`, one line each.
inline QStringList differences(const Schema &want, const Schema &got) {
    QStringList out;
    for (auto t = want.columns.begin(); t != want.columns.end(); ++t) {
        if (!got.columns.contains(t.key())) {
            out << QStringLiteral("table missing: ") + t.key();
            continue;
        }
        const auto &g = got.columns[t.key()];
        for (auto c = t->begin(); c != t->end(); ++c) {
            if (!g.contains(c.key())) out << QStringLiteral("column missing: %1.%2").arg(t.key(), c.key());
            else if (g[c.key()] != c.value())
                out << QStringLiteral("column differs: %1.%2 [%3] vs [%4]").arg(t.key(), c.key(), c.value(), g[c.key()]);
        }
        for (auto c = g.begin(); c != g.end(); ++c)
            if (!t->contains(c.key())) out << QStringLiteral("column extra: %1.%2").arg(t.key(), c.key());
    }
    for (auto t = got.columns.begin(); t != got.columns.end(); ++t)
        if (!want.columns.contains(t.key())) out << QStringLiteral("table extra: ") + t.key();
    for (auto i = want.indexes.begin(); i != want.indexes.end(); ++i) {
        if (!got.indexes.contains(i.key())) out << QStringLiteral("index missing: ") + i.key();
        else if (got.indexes[i.key()] != i.value())
            out << QStringLiteral("index differs: %1 [%2] vs [%3]").arg(i.key(), i.value(), got.indexes[i.key()]);
    }
    for (auto i = got.indexes.begin(); i != got.indexes.end(); ++i)
        if (!want.indexes.contains(i.key())) out << QStringLiteral("index extra: ") + i.key();
    for (const QString &t : want.triggers)
        if (!got.triggers.contains(t)) out << QStringLiteral("trigger missing: ") + t;
    for (const QString &t : got.triggers)
        if (!want.triggers.contains(t)) out << QStringLiteral("trigger extra: ") + t;
    out.sort();
    return out;
}

// Removes a column as an older file never had it: a plain DROP COLUMN where
// SQLite allows one, else the table is rebuilt without it.
inline void dropColumn(SqlConnection &db, const QString &table, const QString &column) {
    try {
        db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    } catch (const DatabaseException &) {
        SQFliteUtils::removerColuna(db, table, column);
    }
}

inline void dropColumns(SqlConnection &db, const QString &table, const QStringList &columns) {
    for (const QString &c : columns) dropColumn(db, table, c);
}

inline void dropTables(SqlConnection &db, const QStringList &tables) {
    for (const QString &t : tables) db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
}

inline void dropIndexes(SqlConnection &db, const QStringList &indexes) {
    for (const QString &i : indexes) db.execute(QStringLiteral("DROP INDEX IF EXISTS ") + i);
}

// Indexes of a new file that no step ever created: an older file lacks them.
inline const QStringList &indexesNoStepCreates() {
    static const QStringList list{
        "idx_conta_pagar_receber_id_venda",
        "idx_conta_pagar_receber_id_venda_forma_pagamento",
        "idx_recebimento_pagamento_id_venda",
        "idx_recebimento_pagamento_id_conta_pagar_receber",
        "idx_venda_atendimento_id_venda",
        "idx_venda_forma_pagamento_transacao_id_venda_forma_pagamento",
        "idx_venda_taxa_servico_id_venda",
        "idx_venda_ordem_pagamento_id_venda",
        "idx_ncm_config_codigo_ncm",
    };
    return list;
}

// What step `number` changed, undone on a newer file (steps that only move
// data undo nothing).
inline void undoStep(SqlConnection &db, int number) {
    switch (number) {
    case 117:
        dropTables(db, {"config_dispositivo"});
        break;
    case 115:
        dropTables(db, {"busca_preco_vinculacao", "busca_preco_config"});
        break;
    case 114:
        dropTables(db, {"config_balanca_etiquetadora"});
        dropColumns(db, "produto", {"codigo_produto_balanca_etiquetadora", "codigo_produto_balanca_etiquetadora_habilitado"});
        break;
    case 113:
        dropColumns(db, "venda_item", {"codigo_pedido", "data_hora_finalizado_kds", "status_producao_kds"});
        dropColumns(db, "config_ponto_impressao", {"impressao_habilitada", "monitor_kds_habilitado", "monitor_kds_id_vinculacao"});
        dropColumns(db, "produto", {"ingredientes", "modo_preparo"});
        dropTables(db, {"pesagem_automatica_produto", "config_pesagem_automatica", "pesagem_automatica_vinculacao"});
        break;
    case 112:
        dropColumns(db, "dados_empresa", {"logo_empresa"});
        dropColumns(db, "config_comprovantes", {"habilitado_impressao_logo"});
        break;
    case 110:
        dropIndexes(db, {"idx_venda_data_hora_deletado", "idx_venda_data_hora_criado", "idx_venda_item_id_venda",
                         "idx_venda_item_composicao_id_venda_item", "idx_venda_item_complemento_item_id_venda_item",
                         "idx_venda_forma_pagamento_id_venda", "idx_venda_item_transferencia_id_venda_item"});
        break;
    case 108:
        // Back to the shape step 105 gave: city and customer optional, in
        // another column order.
        db.execute(QStringLiteral("ALTER TABLE cliente_endereco RENAME TO cliente_endereco_novo"));
        db.execute(QStringLiteral(R"(CREATE TABLE cliente_endereco (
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
))"));
        db.execute(QStringLiteral("INSERT INTO cliente_endereco SELECT id_cliente_endereco, data_hora_criado, "
                                  "data_hora_deletado, data_hora_ultima_alteracao, logradouro, numero, cep, complemento, "
                                  "ponto_referencia, bairro, principal, nome, id_cidade, id_cliente FROM cliente_endereco_novo"));
        dropTables(db, {"cliente_endereco_novo"});
        break;
    case 107:
        dropIndexes(db, {"conta_pagar_receber_venda_forma_pagamento_ukey"});
        break;
    case 106:
        dropIndexes(db, {"idx_nota_fiscal_id_nota_fiscal_referenciada"});
        break;
    case 105:
        dropColumns(db, "venda", {"id_cliente_endereco_selecionado"});
        dropTables(db, {"cliente_endereco"});
        for (const char *c : {"logradouro TEXT", "numero TEXT", "cep TEXT", "complemento TEXT", "bairro TEXT",
                              "id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE", "ponto_referencia TEXT"})
            db.execute(QStringLiteral("ALTER TABLE cliente ADD COLUMN ") + QString::fromLatin1(c));
        break;
    case 104:
        dropColumns(db, "config_nfe", {"codigo_regime_tributario"});
        break;
    default:
        break;
    }
}

// A new file turned back into one written at `version` (not below 102):
// the indexes no step creates go, then every later step is undone, newest
// first.
inline void downgradeTo(SqlConnection &db, int version) {
    dropIndexes(db, indexesNoStepCreates());
    for (int n = SQFLiteHelper::kDatabaseVersion; n > version; --n) undoStep(db, n);
}

inline void downgradeTo116(SqlConnection &db) { downgradeTo(db, 116); }
inline void downgradeTo102(SqlConnection &db) { downgradeTo(db, 102); }

struct UpgradeTest : ::testing::Test {
    ScopedBaseDir dir;
    Schema fresh;

    void SetUp() override {
        SQFLiteHelper::closeDb();
        fresh = snapshot(*SQFLiteHelper::getDb());
        SQFLiteHelper::closeDb();
    }
    void TearDown() override {
        SQFLiteHelper::closeDb();
    }
    // The new file, rewritten by `build` and stamped with `version`; an
    // obsolete trigger stands for the old release's set.
    template <class F>
    void makeOld(int version, F &&build) {
        SqlConnection db(SQFLiteHelper::getPath());
        db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        build(db);
        db.execute(QStringLiteral("CREATE TRIGGER gatilho_antigo AFTER INSERT ON cidade BEGIN SELECT 1; END"));
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    static QByteArray fileBytes() {
        QFile f(SQFLiteHelper::getPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QList<QVariantMap> rows(const QString &sql, const QVariantList &args = {}) {
        return SQFLiteHelper::getDb()->query(sql, args);
    }
    QString updateLog() const {
        QString all;
        for (const QFileInfo &f : QDir(dir.path() + QStringLiteral("/logs")).entryInfoList({"*update_banco*"}, QDir::Files)) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
        }
        return all;
    }
};

}  // namespace upgrade

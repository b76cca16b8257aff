// Wholesale maintenance operations of SQFLiteHelper.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"

#include <QDateTime>
#include <QDebug>

namespace {

// PRAGMA foreign_keys is ignored inside a transaction, so it is switched
// around it; the connection's lock is held throughout so that no other
// thread's statement runs while the keys are off.
template <class Work>
void semForeignKeys(Database &db, Work &&work) {
    std::lock_guard lock(db.mutex());
    SQFLiteHelper::desabilitarForeignKeys(db);
    try {
        db.transaction([&](Transaction &txn) { work(txn); });
    } catch (...) {
        // The connection outlives this call, so the keys must be back on before the exception
        // travels on; otherwise later writes would skip foreign-key checks.
        SQFLiteHelper::habilitarForeignKeys(db);
        throw;
    }
    SQFLiteHelper::habilitarForeignKeys(db);
}

// Table and column are paired because the column name varies: the two config tables at the end of
// the list use id_dispositivo_polling.
struct ColunaDispositivo {
    const char *tabela;
    const char *coluna;
};

// These names go into the UPDATE text unquoted, so each entry must be a plain identifier. A table
// that gains a device column is updated only once it is listed here.
constexpr ColunaDispositivo kColunasDispositivo[] = {
    {"venda", "id_dispositivo"},
    {"venda_forma_pagamento", "id_dispositivo"},
    {"sangria", "id_dispositivo"},
    {"suprimento", "id_dispositivo"},
    {"nota_fiscal", "id_dispositivo"},
    {"nota_fiscal_inutilizacao", "id_dispositivo"},
    {"fechamento_caixa", "id_dispositivo"},
    {"fechamento_caixa_forma_pagamento", "id_dispositivo"},
    {"prod_ajuste_estoque", "id_dispositivo"},
    {"log_autenticacao", "id_dispositivo"},
    {"config_catalogo", "id_dispositivo_polling"},
    {"config_ifood", "id_dispositivo_polling"},
};

// Builds the whole list before returning, so callers can change tables while looping over it.
QStringList nomesDasTabelas(SqlExecutor &exec, const QStringList &except = {}) {
    QStringList names;
    for (const auto &row : SQFliteUtils::getAllTables(exec, except)) names << row.value(QStringLiteral("name")).toString();
    return names;
}

}  // namespace

// Names are compared exactly, including case, with those stored in the schema. A configuration
// table left out of this list is emptied by limparTabelasDoBanco.
QStringList SQFLiteHelper::tabelasMantidasNaLimpeza() {
    return {QStringLiteral("app_config"),       QStringLiteral("config_negociacao"), QStringLiteral("base_centralizada"),
            QStringLiteral("dados_empresa"),    QStringLiteral("impressora_config"), QStringLiteral("ncm_config"),
            QStringLiteral("nfe_web_service"), QStringLiteral("app_config_default_uf")};
}

// With foreign keys off the tables can be emptied in whatever order the schema lists them; with
// keys on, deleting a parent before its children could fail or cascade into a kept table.
void SQFLiteHelper::limparTabelasDoBanco(const std::function<void(Transaction &)> &tambem) {
    auto db = getDb();
    semForeignKeys(*db, [&](Transaction &txn) {
        // Runs before the deletions, so it can still read the old rows, but whatever it writes to
        // a table that is not kept is erased below.
        if (tambem) tambem(txn);
        for (const QString &table : nomesDasTabelas(txn, tabelasMantidasNaLimpeza())) {
            qInfo().noquote() << QStringLiteral("Deletando a tabela ") + table;
            txn.execute(QStringLiteral("DELETE FROM ") + SQFliteUtils::quoteIdentifier(table) + QStringLiteral(";"));
        }
    });
}

// Works in the caller's transaction, so the queue is emptied only if the caller's other changes
// are committed too.
void SQFLiteHelper::limparTabelaDeSincronizacao(Transaction &txn) {
    qInfo().noquote() << QStringLiteral("Limpando tabela de sincronizacao");
    txn.execute(QStringLiteral("DELETE FROM sincronizacao"));
}

void SQFLiteHelper::atualizarIdDispositivo(const QString &idDispositivo) {
    auto db = getDb();
    semForeignKeys(*db, [&](Transaction &txn) {
        const QStringList existentes = nomesDasTabelas(txn);
        for (const auto &c : kColunasDispositivo) {
            const QString table = QString::fromLatin1(c.tabela);
            // An UPDATE on a missing table would raise an error and abandon the updates already
            // made.
            if (!existentes.contains(table)) continue;
            // Identifiers cannot be bound as parameters, so only the id is. For the first entry
            // the text is UPDATE venda SET id_dispositivo = ?, with no WHERE, so rows that already
            // carry another id change too.
            txn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + QString::fromLatin1(c.coluna) +
                            QStringLiteral(" = ?"),
                        {idDispositivo});
        }
    });
}

void SQFLiteHelper::executeScripts(const QStringList &scripts) {
    // Returns before getDb, so an empty list does not open the database.
    if (scripts.isEmpty()) return;
    auto db = getDb();
    db->transaction([&](Transaction &txn) {
        for (const QString &sql : scripts) {
            if (sql.isEmpty()) continue;
            // The try sits inside the loop so that a DatabaseException is logged and the next text
            // still runs; another exception type leaves the loop and the transaction.
            try {
                txn.execute(sql);
            } catch (const DatabaseException &e) {
                qWarning().noquote() << QStringLiteral("Falha ao executar script: ") + QString::fromUtf8(e.what());
            }
        }
    });
}

void SQFLiteHelper::executeScript() { executeScripts({QStringLiteral("DELETE FROM ncm_config;")}); }

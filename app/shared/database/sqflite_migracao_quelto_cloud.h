#pragma once

#include "app/shared/database/database.h"

#include <QList>
#include <QVariantMap>

// Moves tables still keyed by SQLite integers to text keys: each such table is
// rebuilt with a TEXT key, and every key and foreign-key value becomes
// "00000000-0000-0000-0000-" plus the old integer in twelve digits, so rows keep
// pointing at each other. The two change queues keep their integer sequences.
class SqfliteMigracaoQueltoCloud {
public:
    explicit SqfliteMigracaoQueltoCloud(SqlExecutor &txn) : txn_(txn) {}

    void realizarMigracaoQueltoCloud();
    // The CREATE statement of `table` ("name", "sql") with a text key, given the
    // rows of its "PRAGMA foreign_key_list" ("table", "from", "to").
    static QString atualizarEstruturaDaTabela(const QVariantMap &table, const QList<QVariantMap> &foreignKeys);
    // The tables the last run found to convert.
    const QList<QVariantMap> &tabelas() const { return tabelas_; }

private:
    SqlExecutor &txn_;
    QList<QVariantMap> tabelas_;
};

#pragma once

#include "app/shared/database/database.h"

#include <QStringList>

// Small schema tools used by the upgrade, the sync engine and maintenance.
class SQFliteUtils {
public:
    static QStringList getAllTriggers(SqlExecutor &db);
    // Drops every trigger now, one statement each.
    static void removerTodasTriggers(SqlExecutor &db);
    // Reads the trigger names now and adds their DROP statements to a batch.
    static void removerTodasTiggersInBatch(Batch &batch, SqlExecutor &db);
    // Every table (name and CREATE statement) except SQLite's own and `except`.
    static QList<QVariantMap> getAllTables(SqlExecutor &db, const QStringList &except = {});
    static QString versaoSqlite(SqlExecutor &db);
    // An identifier quoted for SQL text (names read from the schema itself).
    static QString quoteIdentifier(const QString &name);
};

#pragma once

#include "app/shared/database/database.h"

#include <QStringList>

// 3.35: the schema tools drop columns with ALTER TABLE ... DROP COLUMN.
inline constexpr int kVersaoMinimaSqlite = 3035000;
inline constexpr const char *kFalhaCarregarSqlite = "Falha ao carregar a dll sqlite3.dll junto ao executável. ";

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
    static bool tableExists(SqlExecutor &db, const QString &table = QStringLiteral("stone_config"));
    // Removes a column by rebuilding its table (indexes of the table are lost).
    // Fails with "Tabela não encontrada." or "Coluna não encontrada.".
    static void removerColuna(SqlExecutor &db, const QString &table, const QString &column);
    // The CREATE statement without the column's line (one column per line).
    static QString removerLinha(const QString &createSql, const QString &column, bool isLastColumn);
    // Loads the SQLite library now, so that a missing one stops the start here
    // (the library is linked with the program on this platform).
    // Checks the SQLite library before anything else runs; on failure writes
    // kFalhaCarregarSqlite on standard error and throws.
    static void trocarFactoryWindows(int minimumVersion = kVersaoMinimaSqlite);
    // An identifier quoted for SQL text (names read from the schema itself).
    static QString quoteIdentifier(const QString &name);
};

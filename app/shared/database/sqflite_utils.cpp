/*
 * Reads the schema that SQLite keeps in sqlite_master and builds statements from it to drop
 * triggers or rebuild a table without one column. The listing functions collect their rows first,
 * so the schema can be changed while their results are being walked. Column removal edits the
 * stored CREATE text line by line, which makes it depend on that text having one definition per
 * line. Apart from the start-up check of the SQLite library, which opens its own in-memory
 * database, the functions work on the executor they are given and open no transaction themselves.
 */
#include "app/shared/database/sqflite_utils.h"

#include <QRegularExpression>

#include <cstdio>

#include <sqlite3.h>

QStringList SQFliteUtils::getAllTriggers(SqlExecutor &db) {
    QStringList names;
    for (const auto &row : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?;"), {QStringLiteral("trigger")}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// The names are read in full before the first DROP, so no query on the schema is still being
// walked while it changes.
void SQFliteUtils::removerTodasTriggers(SqlExecutor &db) {
    for (const QString &name : getAllTriggers(db))
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdentifier(name) + QStringLiteral(";"));
}

// The names are read now but the drops run only when the batch does, so a trigger created in
// between is not covered. IF EXISTS lets the batch pass over a trigger that has gone by then, for
// example with its table.
void SQFliteUtils::removerTodasTiggersInBatch(Batch &batch, SqlExecutor &db) {
    for (const QString &name : getAllTriggers(db))
        batch.add(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdentifier(name) + QStringLiteral(";"));
}

// Leaves out SQLite's own tables, such as sqlite_sequence. Each row carries the CREATE text beside
// the name, which the key migration edits. The except names are compared with case, so they need
// the stored spelling.
QList<QVariantMap> SQFliteUtils::getAllTables(SqlExecutor &db, const QStringList &except) {
    QList<QVariantMap> result;
    const auto rows = db.query(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';"));
    for (const auto &row : rows)
        if (!except.contains(row.value(QStringLiteral("name")).toString())) result.append(row);
    return result;
}

QString SQFliteUtils::versaoSqlite(SqlExecutor &db) {
    const auto rows = db.query(QStringLiteral("select sqlite_version();"));
    // SQLite names an unaliased result column after its expression, hence the key with
    // parentheses.
    const QString v = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("sqlite_version()")).toString();
    return v.isEmpty() ? QStringLiteral("Erro na leitura.") : v;
}

// Inner quotes are doubled before the outer ones are added: a"b becomes "a""b", which SQLite reads
// back as the original name.
QString SQFliteUtils::quoteIdentifier(const QString &name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The comparison is case-sensitive, unlike table names in ordinary SQL, so the name must be
// spelled as stored. A view of that name does not count.
bool SQFliteUtils::tableExists(SqlExecutor &db, const QString &table) {
    return !db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?;"), {table}).isEmpty();
}

namespace {

// The column as a whole identifier: "nome" is not in "nome_fantasia" nor in "sobrenome".
bool containsName(const QString &text, const QString &name) {
    // The name is escaped so that it is matched literally and not read as a pattern.
    const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9_])") + QRegularExpression::escape(name) +
                                  QStringLiteral("(?![A-Za-z0-9_])"));
    return word.match(text).hasMatch();
}

}  // namespace

// Drops each line that mentions the column, so a one-line constraint or foreign key on it goes
// too, as do blank lines.
QString SQFliteUtils::removerLinha(const QString &createSql, const QString &column, bool isLastColumn) {
    QStringList kept;
    for (const QString &line : createSql.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !containsName(line, column)) kept << line;
    // When the last column goes, the line before the closing parenthesis would end in a comma and
    // the CREATE would not parse. From "CREATE TABLE t (", "a TEXT,", "b TEXT", ")", removing b
    // keeps three lines, and the one at index 1 becomes "a TEXT".
    if (isLastColumn && kept.size() >= 2) kept[kept.size() - 2].remove(QLatin1Char(','));
    return kept.join(QLatin1Char('\n'));
}

// Rebuilds the table: rename it to a tmp_ copy, create it again without the column, copy the rows
// and drop the copy. Legacy renaming keeps other tables' references on the original name instead
// of moving them to the copy.
void SQFliteUtils::removerColuna(SqlExecutor &db, const QString &table, const QString &column) {
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    const auto rows = db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name LIKE ?"), {table});
    if (rows.isEmpty()) throw AppException(QStringLiteral("Tabela não encontrada."));
    const QString createSql = rows.first().value(QStringLiteral("sql")).toString();
    // Checked before the rename, so an unknown column raises the error while the table is still
    // untouched.
    if (!containsName(createSql, column)) throw AppException(QStringLiteral("Coluna não encontrada."));
    QStringList names;
    for (const auto &info : db.query(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table) + QStringLiteral(")")))
        names << info.value(QStringLiteral("name")).toString();
    QStringList remaining;
    for (const QString &n : names)
        if (n != column) remaining << quoteIdentifier(n);
    const QString newCreate = removerLinha(createSql, column, !names.isEmpty() && names.last() == column);
    const QString tmp = quoteIdentifier(QStringLiteral("tmp_") + table);
    db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + QStringLiteral(" RENAME TO ") + tmp + QStringLiteral(";"));
    db.execute(newCreate);
    const QString cols = remaining.join(QLatin1Char(','));
    // The same column list stands on both sides, so values are matched by name and the removed
    // column is simply not read.
    db.execute(QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (") + cols + QStringLiteral(") SELECT ") +
               cols + QStringLiteral(" FROM ") + tmp);
    db.execute(QStringLiteral("DROP TABLE ") + tmp);
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

void SQFliteUtils::trocarFactoryWindows(int minimumVersion) {
    // The library is linked; check that it is recent enough for the schema
    // tools (ALTER TABLE ... DROP COLUMN) and really opens a database.
    int rc = sqlite3_libversion_number() >= minimumVersion ? SQLITE_OK : SQLITE_MISMATCH;
    // The probe runs only if the version is high enough; otherwise rc keeps SQLITE_MISMATCH and
    // goes straight to the failure branch.
    if (rc == SQLITE_OK) {
        sqlite3 *probe = nullptr;
        rc = sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(probe, "SELECT 1", nullptr, nullptr, nullptr);
        // Closed even when opening failed, because SQLite usually returns a handle in that case
        // too; closing a null handle does nothing.
        sqlite3_close_v2(probe);
    }
    if (rc != SQLITE_OK) {
        // Written and flushed before the throw, so the text is out even if the exception ends the
        // process.
        std::fputs(kFalhaCarregarSqlite, stderr);
        std::fputs("\n", stderr);
        std::fflush(stderr);
        throw DatabaseException(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

#include "app/shared/database/sqflite_utils.h"

QStringList SQFliteUtils::getAllTriggers(SqlExecutor &db) {
    QStringList names;
    for (const auto &row : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?;"), {QStringLiteral("trigger")}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

void SQFliteUtils::removerTodasTriggers(SqlExecutor &db) {
    for (const QString &name : getAllTriggers(db))
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdentifier(name) + QStringLiteral(";"));
}

void SQFliteUtils::removerTodasTiggersInBatch(Batch &batch, SqlExecutor &db) {
    for (const QString &name : getAllTriggers(db))
        batch.add(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdentifier(name) + QStringLiteral(";"));
}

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
    const QString v = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("sqlite_version()")).toString();
    return v.isEmpty() ? QStringLiteral("Erro na leitura.") : v;
}

QString SQFliteUtils::quoteIdentifier(const QString &name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

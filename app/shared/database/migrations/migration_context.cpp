#include "app/shared/database/migration.h"
#include "app/shared/database/schema_registry.h"
#include "platform/os/installation_settings.h"

#include <QDateTime>
#include <QRegularExpression>

#include <chrono>

SqlConnection &MigrationContext::freshSchema() {
    if (!fresh) fresh = SchemaRegistry::freshInMemory(false);
    return *fresh;
}

QString migrationNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) + QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
}

QStringList freshIndexStatements(SqlConnection &fresh) {
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    // Indexes SQLite makes for UNIQUE constraints have no statement: the
    // table's own shape carries them.
    for (const auto &row : fresh.query(QStringLiteral(
             "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"))) {
        QString sql = row.value(QStringLiteral("sql")).toString();
        const auto match = head.match(sql);
        if (!match.hasMatch()) continue;
        sql.replace(0, match.capturedLength(),
                    QStringLiteral("CREATE ") + (match.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE ")) +
                        QStringLiteral("INDEX IF NOT EXISTS "));
        out << sql;
    }
    return out;
}

QList<QVariantList> freshRows(SqlConnection &fresh, const QString &table, const QStringList &columns,
                              const QString &where) {
    QList<QVariantList> out;
    for (const auto &row : fresh.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                           .arg(columns.join(QStringLiteral(", ")), table, where))) {
        QVariantList values;
        for (const QString &c : columns) values << row.value(c);
        out << values;
    }
    return out;
}

void addRows(Batch &batch, const QString &table, const QStringList &columns, const QList<QVariantList> &rows) {
    if (rows.isEmpty()) return;
    const QString one = QStringLiteral("(") + QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?)");
    QStringList tuples;
    QVariantList args;
    for (const auto &row : rows) {
        tuples << one;
        args << row;
    }
    batch.add(QStringLiteral("INSERT INTO %1 (%2) VALUES %3;").arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", "))),
              args);
}

QVariant migrationRelayAddress() {
    const QString url = os::InstallationSettings::value(QStringLiteral("NFE_PROXY_API_URL"), QString()).trimmed();
    return url.isEmpty() ? QVariant() : QVariant(url);
}

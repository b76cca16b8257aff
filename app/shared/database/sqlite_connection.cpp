/*
 * Runs SQL on one sqlite3 handle, turning rows into QVariant maps and failures into exceptions.
 * query() and execute() both go through prepare(), which finds or compiles the statement, checks
 * the argument count and binds the values; they then step it to the end and reset it for its next
 * use. cache_ and usos_ change together: each cached text has one entry in the list, the latest
 * used in front. Errors are read from the handle, so they must be collected before another call
 * replaces them.
 */
#include "app/shared/database/sqlite_connection.h"

#include "app/shared/database/banco_danificado.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

#include <sqlite3.h>

namespace {

constexpr size_t kCacheLimit = 128;

}  // namespace

void sqliteBindValue(sqlite3_stmt *stmt, int index, const QVariant &value) {
    // In Qt 6 isNull() does not look inside the contained object: QVariant(QString()) passes this
    // test and is bound below as empty text, not as NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `bytes` is gone before
        // the statement is stepped.
        sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray text = dateTimeToIso(value.toDateTime()).toUtf8();
        sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

namespace {

// The stored value's own type decides, not the column's declared one: a bool bound as 1 comes back
// as qlonglong 1.
QVariant columnValue(sqlite3_stmt *stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

}  // namespace

QString DatabaseException::fullText() const {
    QString text = message();
    if (!statement_.isEmpty()) text += QStringLiteral("\n  Causing statement: ") + statement_;
    return text;
}

void SqlConnection::StatementDeleter::operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }

SqlConnection::SqlConnection(const QString &path, bool create, bool readOnly, const char *vfs) : path_(path) {
    // No lock of SQLite's own: each connection has one user at a time (the
    // shared database serialises its users), and a lock per column read of a
    // wide query costs more than the read.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
                      SQLITE_OPEN_NOMUTEX | (vfs ? SQLITE_OPEN_URI : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, vfs);
    if (rc != SQLITE_OK) {
        // Text and code are read before the close, which frees them with the handle. The close has
        // to happen here, as the destructor does not run for a constructor that throws.
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        lancarFalhaSqlite(path_, code, message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited for up to 5000 ms before the call fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
}

SqlConnection::~SqlConnection() {
    // Statements are finalised before the close; sqlite3_close_v2 would otherwise keep the handle
    // alive until the last of them went.
    cache_.clear();
    usos_.clear();
    if (db_) sqlite3_close_v2(db_);
}

void SqlConnection::fail(const QString &sql, const QVariantList &args) {
    lancarFalhaSqlite(path_, sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)), sql, args);
}

// The statement returned still belongs to the cache: callers reset it but never finalise it, and
// must be done with it before the next prepare(), which may evict it or bind it anew.
sqlite3_stmt *SqlConnection::prepare(const QString &sql, const QVariantList &args) {
    sqlite3_stmt *stmt = nullptr;
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        stmt = it->second.stmt.get();
        // splice moves the list node without invalidating its iterator, so the `uso` kept in the
        // map stays right.
        usos_.splice(usos_.begin(), usos_, it->second.uso);
        // A statement has to be reset before it accepts new bindings, and a reset alone keeps the
        // old values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        if (sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, &tail) != SQLITE_OK)
            fail(sql, args);
        // SQLite compiles empty or comment-only text without an error but gives no statement.
        if (!stmt) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Comando SQL vazio."), sql, args);
        StatementPtr novo(stmt);
        // With 128 texts cached, a 129th drops the one at the back of the list. The map entry goes
        // first, because its key is read from that list node.
        if (cache_.size() >= kCacheLimit) {
            cache_.erase(usos_.back());
            usos_.pop_back();
        }
        usos_.push_front(sql);
        cache_.emplace(sql, Cached{std::move(novo), usos_.begin()});
    }
    // SQLite would run unbound parameters as NULL, so a wrong count is refused before the first
    // step.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != args.size())
        throw DatabaseException(SQLITE_RANGE,
                                QStringLiteral("Número de parâmetros incorreto: esperados %1, recebidos %2.")
                                    .arg(expected)
                                    .arg(args.size()),
                                sql, args);
    for (int i = 0; i < args.size(); ++i) sqliteBindValue(stmt, i + 1, args[i]);
    return stmt;
}

QList<QVariantMap> SqlConnection::query(const QString &sql, const QVariantList &args) {
    sqlite3_stmt *stmt = prepare(sql, args);
    QList<QVariantMap> rows;
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            QVariantMap row;
            // Columns with the same name share one key, so in a join the last one wins; give them
            // aliases to keep both.
            for (int i = 0; i < columns; ++i) row.insert(names[i], columnValue(stmt, i));
            rows.append(std::move(row));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            // The reset leaves the cached statement ready for reuse and keeps the step's error on
            // the handle for fail().
            sqlite3_reset(stmt);
            fail(sql, args);
        }
    }
    sqlite3_reset(stmt);
    return rows;
}

int SqlConnection::execute(const QString &sql, const QVariantList &args) {
    sqlite3_stmt *stmt = prepare(sql, args);
    int rc;
    // Rows are dropped, but stepping goes on to the end so that a statement that answers rows
    // still completes.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(stmt);
        fail(sql, args);
    }
    sqlite3_reset(stmt);
    // Counts the latest INSERT, UPDATE or DELETE, without the rows its triggers changed; after a
    // CREATE it still gives the earlier count.
    return sqlite3_changes(db_);
}

// Inserts made by a trigger do not show here once it has ended, so queue triggers leave the
// caller's id alone.
qint64 SqlConnection::lastInsertRowId() { return sqlite3_last_insert_rowid(db_); }

// Stops at the first failing statement; those before it stay applied unless the caller has a
// transaction open to roll back.
void SqlConnection::executeScript(const QString &sql) {
    char *error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(error);
        lancarFalhaSqlite(path_, sqlite3_extended_errcode(db_), message, sql);
    }
}

int SqlConnection::userVersion() {
    const auto rows = query(QStringLiteral("PRAGMA user_version"));
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("user_version")).toInt();
}

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, also when an
// error makes it roll back by itself.
bool SqlConnection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

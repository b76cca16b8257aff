#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// Binds one argument as every statement of the program binds it: null, integer,
// real, blob, a date as ISO text, anything else as UTF-8 text.
void sqliteBindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

// A failure reported by SQLite. `message()` is SQLite's own error text for the
// statement (for a trigger's RAISE exactly the trigger's sentence); the
// extended result code tells the kinds apart (2067 UNIQUE, 1811 trigger, ...).
class DatabaseException : public AppException {
public:
    DatabaseException(int extendedCode, QString message, QString statement = {}, QVariantList args = {})
        : AppException(std::move(message)), extendedCode_(extendedCode), statement_(std::move(statement)),
          args_(std::move(args)) {}
    int extendedCode() const { return extendedCode_; }
    int primaryCode() const { return extendedCode_ & 0xff; }
    const QString &statement() const { return statement_; }
    const QVariantList &args() const { return args_; }
    // Message, then the failing statement (for logs only: never shown to users).
    QString fullText() const;

private:
    int extendedCode_;
    QString statement_;
    QVariantList args_;
};

// Something SQL runs on: the shared connection or an open transaction.
// Values always travel as bound arguments (`?`); SQL text is built from code
// only (table and column names), never from input.
//
// Binding: a null QVariant is NULL, bool is 1/0, integers and reals as such,
// QByteArray a blob, QDateTime its stored ISO-8601 text, anything else text.
// Rows come back as column name -> value (qlonglong, double, QString,
// QByteArray, or a null QVariant).
class SqlExecutor {
public:
    virtual ~SqlExecutor() = default;
    virtual QList<QVariantMap> query(const QString &sql, const QVariantList &args = {}) = 0;
    // Runs one statement; answers the number of rows it changed.
    virtual int execute(const QString &sql, const QVariantList &args = {}) = 0;
    virtual qint64 lastInsertRowId() = 0;
};

// RAII owner of one sqlite3 handle (extended result codes on) with a small
// cache of prepared statements; when full, the statement used longest ago
// makes room, so statements of later screens are cached too. Not thread-safe by itself: the shared
// database serialises its users.
class SqlConnection : public SqlExecutor {
public:
    // Opens (creating when missing) the file. Throws DatabaseException.
    // Read-only never creates and never writes the file. With `vfs`, `path`
    // may be a file: URI, read through that registered VFS.
    explicit SqlConnection(const QString &path, bool create = true, bool readOnly = false, const char *vfs = nullptr);
    ~SqlConnection() override;
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QList<QVariantMap> query(const QString &sql, const QVariantList &args = {}) override;
    int execute(const QString &sql, const QVariantList &args = {}) override;
    qint64 lastInsertRowId() override;
    // Several statements without arguments (schema scripts, PRAGMAs).
    void executeScript(const QString &sql);
    int userVersion();
    bool inTransaction() const;
    sqlite3 *handle() const { return db_; }
    const QString &path() const { return path_; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt *s) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &args);
    [[noreturn]] void fail(const QString &sql, const QVariantList &args);

    sqlite3 *db_ = nullptr;
    QString path_;
    struct Cached {
        StatementPtr stmt;
        std::list<QString>::iterator uso;
    };
    std::unordered_map<QString, Cached> cache_;
    std::list<QString> usos_;  // most recent first
};

#pragma once

#include "app/shared/database/sqlite_connection.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class Transaction;

// The one connection of the process, shared by every repository. Statements
// are serialised by a process-wide recursive lock; a transaction holds that
// lock from BEGIN to COMMIT/ROLLBACK, so other threads' statements wait for it
// and the thread that opened it runs everything on it.
class Database : public SqlExecutor {
public:
    explicit Database(std::unique_ptr<SqlConnection> connection);
    ~Database() override;

    QList<QVariantMap> query(const QString &sql, const QVariantList &args = {}) override;
    int execute(const QString &sql, const QVariantList &args = {}) override;
    qint64 lastInsertRowId() override;
    void executeScript(const QString &sql);

    // Runs `work` inside one transaction: commits when it returns, rolls back
    // when it throws (the exception travels on). Nested calls on the same
    // thread join the outer transaction.
    enum class Mode { Immediate, Exclusive };
    template <class F>
    auto transaction(F &&work, Mode mode = Mode::Immediate) -> decltype(work(std::declval<Transaction &>()));

    // True while a transaction is open on this connection (BaseService uses
    // it to refuse network calls inside one).
    bool inTransaction() const;

    SqlConnection &connection() { return *connection_; }
    std::recursive_mutex &mutex() { return mutex_; }

private:
    std::unique_ptr<SqlConnection> connection_;
    mutable std::recursive_mutex mutex_;
    int depth_ = 0;
    friend class Transaction;
};

// An open transaction of the shared connection; only valid inside
// Database::transaction. Repositories' *InTransaction operations run on it.
class Transaction : public SqlExecutor {
public:
    QList<QVariantMap> query(const QString &sql, const QVariantList &args = {}) override {
        return db_.connection().query(sql, args);
    }
    int execute(const QString &sql, const QVariantList &args = {}) override {
        return db_.connection().execute(sql, args);
    }
    qint64 lastInsertRowId() override { return db_.connection().lastInsertRowId(); }
    void executeScript(const QString &sql) { db_.connection().executeScript(sql); }
    Database &database() { return db_; }

private:
    explicit Transaction(Database &db) : db_(db) {}
    Database &db_;
    friend class Database;
};

// Statements collected in order and run only at commit, on the executor given
// then (stopping at the first failure, which is thrown). Schema creation,
// migration and bulk loads fill one.
class Batch {
public:
    struct Statement {
        QString sql;
        QVariantList args;
    };
    void add(QString sql, QVariantList args = {}) { statements_.push_back({std::move(sql), std::move(args)}); }
    void commit(SqlExecutor &executor);
    const std::vector<Statement> &statements() const { return statements_; }
    size_t size() const { return statements_.size(); }
    void clear() { statements_.clear(); }

private:
    std::vector<Statement> statements_;
};

template <class F>
auto Database::transaction(F &&work, Mode mode) -> decltype(work(std::declval<Transaction &>())) {
    std::lock_guard lock(mutex_);
    Transaction txn(*this);
    if (depth_ > 0) {
        ++depth_;
        struct Leave {
            int &d;
            ~Leave() { --d; }
        } leave{depth_};
        return work(txn);
    }
    connection_->execute(mode == Mode::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
    depth_ = 1;
    try {
        if constexpr (std::is_void_v<decltype(work(txn))>) {
            work(txn);
            connection_->execute(QStringLiteral("COMMIT"));
            depth_ = 0;
        } else {
            auto result = work(txn);
            connection_->execute(QStringLiteral("COMMIT"));
            depth_ = 0;
            return result;
        }
    } catch (...) {
        depth_ = 0;
        if (connection_->inTransaction()) {
            try {
                connection_->execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        throw;
    }
}

#include "app/shared/database/database.h"

Database::Database(std::unique_ptr<SqlConnection> connection) : connection_(std::move(connection)) {}

Database::~Database() = default;

QList<QVariantMap> Database::query(const QString &sql, const QVariantList &args) {
    std::lock_guard lock(mutex_);
    return connection_->query(sql, args);
}

int Database::execute(const QString &sql, const QVariantList &args) {
    std::lock_guard lock(mutex_);
    return connection_->execute(sql, args);
}

qint64 Database::lastInsertRowId() {
    std::lock_guard lock(mutex_);
    return connection_->lastInsertRowId();
}

void Database::executeScript(const QString &sql) {
    std::lock_guard lock(mutex_);
    connection_->executeScript(sql);
}

bool Database::inTransaction() const {
    std::lock_guard lock(mutex_);
    return depth_ > 0 || connection_->inTransaction();
}

void Batch::commit(SqlExecutor &executor) {
    for (const auto &s : statements_) executor.execute(s.sql, s.args);
}

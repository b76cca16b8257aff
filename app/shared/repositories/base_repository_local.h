#pragma once

// Base repositories: every table is reached through one of these.
//
// A table's repository derives from SingleTableRepositoryLocal<Dto> (one row
// per record) or ParentTableRepositoryLocal<Dto> with one
// ChildTableRepositoryLocal<Child, Dto> per child table, and supplies:
//   - getTableName()        the table ("venda_item"); the key column is id_<table>;
//   - toMap(record)         column -> value: baseToMap(record.base()) plus its columns;
//   - fromMap(row)          the record; base fields through baseFromMap(row);
//   - validate(record, isCargaInicial)  throw AppException to refuse (optional);
//   - static create(Batch&) / createTrigger(Batch&), registered in its .cpp
//     with one line each (see app/shared/database/schema_registry.h).
// Special queries use the protected helpers with bound arguments only; the
// SQL text may hold identifiers from code, never values.
//
// Writes stamp the base fields (id and creation time on insert, last change
// on update), refuse through validate() before touching the database, and
// turn SQLite failures into the user's Portuguese message through
// SQFLiteHelper::throwable. Deletion is soft: data_hora_deletado is set.

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/utils/stack_trace.h"

#include <QDateTime>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// Named arguments of the reading operations. `where` is SQL from code with `?`
// for every value (in `whereArgs`); it is parenthesised before the live-row
// condition is added, so an OR in it never brings deleted rows back.
// `orderBy` is SQL from code too.
template <class T>
struct QueryOptions {
    bool deleted = false;
    std::optional<QString> id;
    std::optional<int> limit;
    std::optional<int> offset;
    QString orderBy;
    std::function<bool(const T &)> test;
    SqlExecutor *txn = nullptr;
    QString where;
    QVariantList whereArgs;

    // Chained setters: QueryOptions<T>().withWhere("codigo = ?", {codigo}).withDeleted()
    QueryOptions &withDeleted(bool value = true) { deleted = value; return *this; }
    QueryOptions &withId(QString value) { id = std::move(value); return *this; }
    QueryOptions &withLimit(int value) { limit = value; return *this; }
    QueryOptions &withOffset(int value) { offset = value; return *this; }
    QueryOptions &withOrderBy(QString value) { orderBy = std::move(value); return *this; }
    QueryOptions &withTest(std::function<bool(const T &)> value) { test = std::move(value); return *this; }
    QueryOptions &withTxn(SqlExecutor *value) { txn = value; return *this; }
    QueryOptions &withWhere(QString sql, QVariantList args = {}) {
        where = std::move(sql);
        whereArgs = std::move(args);
        return *this;
    }
};

// Thrown when an operation is called without its required argument.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string &name) : std::invalid_argument(name) {}
};

template <class T>
class BaseRepositoryLocal {
public:
    virtual ~BaseRepositoryLocal() = default;

    virtual QString getTableName() const = 0;
    virtual QVariantMap toMap(const T &record) const = 0;
    virtual T fromMap(const QVariantMap &row) const = 0;
    virtual void validate(const T & /*record*/, bool /*isCargaInicial*/ = false) const {}

    virtual QString getIdColumnName() const { return QStringLiteral("id_") + getTableName(); }

    BaseDtoFields baseFromMap(const QVariantMap &row) const {
        BaseDtoFields f;
        const QVariant id = row.value(getIdColumnName());
        if (id.isValid() && !id.isNull()) f.id = id.toString();
        f.dataHoraCriado = readDate(row, QStringLiteral("data_hora_criado"));
        f.dataHoraDeletado = readDate(row, QStringLiteral("data_hora_deletado"));
        f.dataHoraUltimaAlteracao = readDate(row, QStringLiteral("data_hora_ultima_alteracao"));
        return f;
    }

    // The key column and the three audit columns of a row.
    QVariantMap baseToMap(const BaseDtoFields &f) const {
        QVariantMap m;
        m.insert(getIdColumnName(), f.id ? QVariant(*f.id) : QVariant());
        m.insert(QStringLiteral("data_hora_criado"), isoOrNull(f.dataHoraCriado));
        m.insert(QStringLiteral("data_hora_deletado"), isoOrNull(f.dataHoraDeletado));
        m.insert(QStringLiteral("data_hora_ultima_alteracao"), isoOrNull(f.dataHoraUltimaAlteracao));
        return m;
    }

    // The columns a soft delete writes: the deletion time (the record's own or
    // now) and, for a change-queued table, the device that deleted it.
    QVariantMap generateDeleteMap(const T &record) const {
        QVariantMap m;
        const BaseDtoFields &f = record.base();
        const auto *sinc = dynamic_cast<const ISincTriggerDto *>(&record);
        if (!f.dataHoraDeletado) {
            m.insert(QStringLiteral("data_hora_deletado"), dateTimeToIso(QDateTime::currentDateTime()));
            if (sinc) m.insert(QStringLiteral("id_dispositivo"), nullable(BaseDtoFields::currentDeviceId()));
        } else {
            m.insert(QStringLiteral("data_hora_deletado"), dateTimeToIso(*f.dataHoraDeletado));
            if (sinc) m.insert(QStringLiteral("id_dispositivo"), nullable(sinc->idDispositivo()));
        }
        return m;
    }

    bool exists(const QString &where = {}, const QVariantList &whereArgs = {}) const {
        const QString clause = where.trimmed().isEmpty()
                                   ? QStringLiteral(" WHERE data_hora_deletado IS NULL")
                                   : QStringLiteral("WHERE (") + where + QStringLiteral(") AND data_hora_deletado IS NULL");
        const auto rows = db()->query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + getTableName() +
                                          QStringLiteral(" ") + clause + QStringLiteral(") AS existe;"),
                                      whereArgs);
        return !rows.isEmpty() && rows.first().value(QStringLiteral("existe")).toLongLong() == 1;
    }

    // A row with this key, live or deleted.
    bool dataExists(const std::optional<QString> &id, SqlExecutor *on = nullptr) const {
        if (!id) throw ArgumentError("id");
        auto shared = on ? nullptr : db();
        SqlExecutor &exec = on ? *on : *shared;
        return !exec.query(QStringLiteral("SELECT 1 FROM ") + getTableName() + QStringLiteral(" WHERE ") +
                               getIdColumnName() + QStringLiteral(" = ?"),
                           {*id})
                    .isEmpty();
    }

    int getNumberOfRows(bool deleted = false) const {
        const auto rows = db()->query(QStringLiteral("SELECT COUNT(*) as count FROM ") + getTableName() +
                                      QStringLiteral(" ") +
                                      (deleted ? QString() : QStringLiteral(" WHERE data_hora_deletado IS NULL")) +
                                      QStringLiteral(";"));
        return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toInt();
    }

    // Soft delete in a transaction of its own.
    virtual int deleteRecord(const T &record) {
        auto shared = db();
        return shared->transaction([&](Transaction &txn) { return deleteInTransaction(record, txn); });
    }

    virtual int deleteInTransaction(const T &record, Transaction &txn) {
        try {
            return updateColumns(txn, generateDeleteMap(record), record.base().id);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), record.base().id, Operacao::Delete);
        }
    }

    // Removes every row physically (the initial download refills the table).
    virtual void deleteAll() { db()->execute(QStringLiteral("DELETE FROM ") + getTableName()); }

protected:
    static std::shared_ptr<Database> db() { return SQFLiteHelper::getDb(); }

    static QVariant isoOrNull(const std::optional<QDateTime> &v) {
        return v && v->isValid() ? QVariant(dateTimeToIso(*v)) : QVariant();
    }
    static QVariant nullable(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
    static std::optional<QDateTime> readDate(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return dateTimeFromIso(v.toString());
    }
    // Column readers for fromMap: a NULL column gives nothing.
    static std::optional<QString> text(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toString();
    }
    static std::optional<qlonglong> integer(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toLongLong();
    }
    static std::optional<double> real(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toDouble();
    }
    // Booleans are 1/0; true exactly when the column equals 1.
    static bool boolean(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        return v.isValid() && !v.isNull() && v.toLongLong() == 1;
    }
    static std::optional<bool> optionalBoolean(const QVariantMap &row, const QString &column) {
        const QVariant v = row.value(column);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toLongLong() == 1;
    }

    // INSERT of a column map (no conflict clause).
    void insertMap(SqlExecutor &exec, const QVariantMap &map) const {
        QStringList columns, marks;
        QVariantList args;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            args << it.value();
        }
        exec.execute(QStringLiteral("INSERT INTO ") + getTableName() + QStringLiteral(" (") +
                         columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                         marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                     args);
    }
    void addInsertToBatch(Batch &batch, const QVariantMap &map) const {
        QStringList columns, marks;
        QVariantList args;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            args << it.value();
        }
        batch.add(QStringLiteral("INSERT INTO ") + getTableName() + QStringLiteral(" (") +
                      columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  args);
    }
    // UPDATE of a column map WHERE the key column = id; answers rows changed.
    int updateColumns(SqlExecutor &exec, const QVariantMap &map, const std::optional<QString> &id) const {
        QStringList sets;
        QVariantList args;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            sets << it.key() + QStringLiteral(" = ?");
            args << it.value();
        }
        args << nullable(id);
        return exec.execute(QStringLiteral("UPDATE ") + getTableName() + QStringLiteral(" SET ") +
                                sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + getIdColumnName() +
                                QStringLiteral(" = ?"),
                            args);
    }

    // SELECT * with the conditions of QueryOptions, in SQLite's order.
    std::vector<T> selectRecords(const QueryOptions<T> &o) const {
        QStringList conditions;
        QVariantList args = o.whereArgs;
        if (!o.where.trimmed().isEmpty()) conditions << QStringLiteral("(") + o.where + QStringLiteral(")");
        if (!o.deleted) conditions << QStringLiteral("data_hora_deletado IS NULL");
        if (o.id) {
            conditions << getIdColumnName() + QStringLiteral(" = ?");
            args << *o.id;
        }
        QString sql = QStringLiteral("SELECT * FROM ") + getTableName();
        if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        if (!o.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + o.orderBy;
        if (o.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
        if (o.offset) {
            if (!o.limit) sql += QStringLiteral(" LIMIT -1");
            sql += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
        }
        auto shared = o.txn ? nullptr : db();
        SqlExecutor &exec = o.txn ? *o.txn : *shared;
        std::vector<T> records;
        for (const auto &row : exec.query(sql, args)) {
            T record = fromMap(row);
            if (!o.test || o.test(record)) records.push_back(std::move(record));
        }
        return records;
    }
};

/*
 * Gives the child tables of a sale their shared saving, updating and soft deletion, all driven by
 * the lists a subclass returns from getItens. A subclass supplies the mapping and the parent key;
 * the template builds the SQL from the map, so the map's keys must be column names. The sale-level
 * methods walk the children and hand each one to the single-record methods, on the transaction
 * they were given. The creation time in base doubles as the sign that a record was saved before.
 */
#pragma once

#include "app/shared/utils/stack_trace.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/child_table_repository_local.h"

// A child table of the sale whose records keep their common fields as an
// optional `base` (the sale model's small records). Inserts, updates and soft
// deletes run on the sale's transaction.
template <class C>
class VendaFilhoRepositoryLocal : public IChildTableRepository<VendaDto> {
public:
    // For the table venda_forma_pagamento_transacao this gives id_venda_forma_pagamento_transacao.
    virtual QString getIdColumnName() const { return QStringLiteral("id_") + getTableName(); }
    virtual QVariantMap toMap(const C &record) const = 0;
    virtual C fromMap(const QVariantMap &row) const = 0;
    // The pointers must not be null and must refer to records inside venda, because ids and dates
    // are written back through them.
    virtual std::vector<C *> getItens(VendaDto &venda) const = 0;
    virtual void setParent(C &record, const QString &idVenda) const = 0;

    virtual QString saveInTransaction(C &child, SqlExecutor &txn) {
        BaseDtoFields &b = fields(child);
        // The id and creation time have to be in place before toMap reads them. Values already
        // present are kept, so a record that brings its own id is stored under it.
        if (!b.id) b.id = generateUuidV1();
        if (!b.dataHoraCriado) b.dataHoraCriado = QDateTime::currentDateTime();
        QVariantList args;
        const QString sql = insertSql(toMap(child), args);
        try {
            txn.execute(sql, args);
        } catch (const DatabaseException &e) {
            // Without a creation time the record counts as unsaved again, so updateChildren would
            // insert it and deleteChildren would skip it. The id stays. This comes before
            // throwable so that it holds even if that call throws.
            b.dataHoraCriado.reset();
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), b.id, Operacao::Insert);
        }
        return *b.id;
    }

    // Updates the record's own row by its key (soft delete when it carries a deletion time).
    virtual void updateInTransaction(C &child, SqlExecutor &txn) {
        BaseDtoFields &b = fields(child);
        // A record being soft-deleted keeps its last change time; the others get it renewed before
        // toMap reads it.
        if (!b.dataHoraDeletado) b.changeDataHoraUltimaAlteracao();
        const QVariantMap map = toMap(child);
        QStringList sets;
        QVariantList args;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // The key is left out of SET and bound last, to match the placeholder in WHERE. The
            // other columns are all rewritten, including those that are now NULL.
            if (it.key() == getIdColumnName()) continue;
            sets << it.key() + QStringLiteral(" = ?");
            args << it.value();
        }
        args << QVariant(b.id.value_or(QString()));
        try {
            txn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(getTableName(), sets.join(QStringLiteral(", ")), getIdColumnName()),
                        args);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), b.id, Operacao::Update);
        }
    }

    // Soft-deleted rows count as existing too, so saving such a record again updates its row
    // instead of colliding on the primary key.
    bool rowExists(const std::optional<QString> &id, SqlExecutor &txn) const {
        if (!id) return false;
        return !txn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(getTableName(), getIdColumnName()), {*id})
                    .isEmpty();
    }

    void saveChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override {
        for (C *child : getItens(venda)) {
            setParent(*child, idVenda);
            saveInTransaction(*child, txn);
        }
    }
    void updateChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override {
        for (C *child : getItens(venda)) {
            setParent(*child, idVenda);
            // A creation time alone is not enough, since a record may carry one and have no row in
            // this database; it is then inserted. Rows whose record is no longer in the sale are
            // not touched.
            if (child->base && child->base->dataHoraCriado && rowExists(child->base->id, txn))
                updateInTransaction(*child, txn);
            else
                saveInTransaction(*child, txn);
        }
    }
    void deleteChildren(VendaDto &venda, Transaction &txn) override {
        for (C *child : getItens(venda)) {
            // A record without a creation time is taken as never saved, so there is no row to
            // mark.
            if (!child->base || !child->base->dataHoraCriado) continue;
            // A deletion time set earlier, for instance by markChildrenDeleted, is kept.
            if (!child->base->dataHoraDeletado) child->base->dataHoraDeletado = QDateTime::currentDateTime();
            updateInTransaction(*child, txn);
        }
    }
    void markChildrenDeleted(VendaDto &venda, const std::optional<QDateTime> &when) override {
        // Changes the records in memory only and writes nothing to the database. An empty when
        // clears the mark.
        for (C *child : getItens(venda)) fields(*child).dataHoraDeletado = when;
    }
    void saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) override {
        for (C *child : getItens(venda)) {
            setParent(*child, idVenda);
            QVariantList args;
            // Unlike saveInTransaction, this creates neither id nor creation time, so the records
            // must already have them; a missing one is passed as NULL.
            const QString sql = insertSql(toMap(*child), args);
            batch.add(sql, args);
        }
    }
    // Physically removes the rows of every sale, outside any transaction passed to the other
    // methods.
    void deleteAll() override { SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM ") + getTableName()); }

protected:
    QString insertSql(const QVariantMap &map, QVariantList &args) const {
        QStringList columns, marks;
        // Columns, marks and values are filled in the same pass, so they line up. A map with id_x
        // = a and log = b gives the columns (id_x, log), the marks (?, ?) and the arguments a, b.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            args << it.value();
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(getTableName(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    static BaseDtoFields &fields(C &c) {
        // Creates the common fields on first use, so the reference returned is valid for a record
        // that had none.
        if (!c.base) c.base = BaseDtoFields{};
        return *c.base;
    }
    // The four common columns of a row, under the given names.
    QVariantMap baseToMap(const std::optional<BaseDtoFields> &b) const {
        QVariantMap m;
        m.insert(getIdColumnName(), b && b->id ? QVariant(*b->id) : QVariant());
        auto date = [](const std::optional<QDateTime> &d) { return d ? QVariant(dateTimeToIso(*d)) : QVariant(); };
        m.insert(QStringLiteral("data_hora_criado"), date(b ? b->dataHoraCriado : std::nullopt));
        m.insert(QStringLiteral("data_hora_deletado"), date(b ? b->dataHoraDeletado : std::nullopt));
        m.insert(QStringLiteral("data_hora_ultima_alteracao"), date(b ? b->dataHoraUltimaAlteracao : std::nullopt));
        return m;
    }
    // prefixoDatas goes before the three date columns but not the id, for joined queries in which
    // several tables have dates of the same name.
    BaseDtoFields baseFromMap(const QVariantMap &row, const QString &prefixoDatas = {}) const {
        BaseDtoFields f;
        const QVariant id = row.value(getIdColumnName());
        if (id.isValid() && !id.isNull()) f.id = id.toString();
        f.dataHoraCriado = date(row, prefixoDatas + QStringLiteral("data_hora_criado"));
        f.dataHoraDeletado = date(row, prefixoDatas + QStringLiteral("data_hora_deletado"));
        f.dataHoraUltimaAlteracao = date(row, prefixoDatas + QStringLiteral("data_hora_ultima_alteracao"));
        return f;
    }
    static std::optional<QDateTime> date(const QVariantMap &row, const QString &c) {
        // A column missing from the row gives an invalid QVariant and is treated like NULL, here
        // and in the two readers below.
        const QVariant v = row.value(c);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return dateTimeFromIso(v.toString());
    }
    static std::optional<QString> text(const QVariantMap &row, const QString &c) {
        const QVariant v = row.value(c);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toString();
    }
    static std::optional<int> integer(const QVariantMap &row, const QString &c) {
        const QVariant v = row.value(c);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        // Text that is not a number gives 0, not an empty result.
        return v.toInt();
    }
    static QVariant nullable(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
};

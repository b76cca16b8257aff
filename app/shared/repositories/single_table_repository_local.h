#pragma once

#include "app/shared/repositories/base_repository_local.h"

// Repository of a table whose record is one row. See base_repository_local.h.
template <class T>
class SingleTableRepositoryLocal : public BaseRepositoryLocal<T> {
    using Base = BaseRepositoryLocal<T>;

public:
    // Rows matching the options; live rows only unless `deleted`.
    virtual std::vector<T> getFull(const QueryOptions<T> &options = {}) const { return this->selectRecords(options); }
    virtual std::vector<T> getAll(const QueryOptions<T> &options = {}) const { return getFull(options); }

    std::optional<T> getById(const std::optional<QString> &id, bool deleted = false) const {
        if (!id) throw ArgumentError("id");
        QueryOptions<T> o;
        o.id = id;
        o.deleted = deleted;
        auto list = getFull(o);
        if (list.empty()) return std::nullopt;
        return std::move(list.front());
    }

    std::optional<T> getFirst() const {
        auto list = getAll();
        if (list.empty()) return std::nullopt;
        return std::move(list.front());
    }

    // Insert on the shared connection; answers the record's id.
    virtual QString save(T &record, bool isSincronizacao = false) {
        auto shared = Base::db();
        return insert(record, *shared, isSincronizacao);
    }

    virtual QString saveInTransaction(T &record, Transaction &txn) { return insert(record, txn, false); }

    // Update on the shared connection (a record carrying a deletion time is
    // soft-deleted instead); answers rows changed.
    virtual int update(T &record) {
        if (record.base().dataHoraDeletado) return this->deleteRecord(record);
        auto shared = Base::db();
        return write(record, *shared);
    }

    virtual void updateInTransaction(T &record, Transaction &txn) {
        if (record.base().dataHoraDeletado) {
            this->deleteInTransaction(record, txn);
            return;
        }
        write(record, txn);
    }

    // Plain inserts added to a batch the caller commits; base fields as they come.
    virtual void saveInBatch(const std::vector<T> &records, Batch &batch) {
        for (const T &record : records) {
            this->validate(record, true);
            this->addInsertToBatch(batch, this->toMap(record));
        }
    }

protected:
    QString insert(T &record, SqlExecutor &exec, bool isCargaInicial) {
        record.base().generateInitialFields();
        this->validate(record, isCargaInicial);
        try {
            const QVariantMap map = this->toMap(record);
            this->insertMap(exec, map);
            return map.value(this->getIdColumnName()).toString();
        } catch (const DatabaseException &e) {
            // A retry of the same record must again be an insert.
            record.base().dataHoraCriado.reset();
            SQFLiteHelper::throwable(e, captureStackTrace(), this->getTableName(), record.base().id, Operacao::Insert);
        }
    }

    int write(T &record, SqlExecutor &exec) {
        this->validate(record);
        record.base().changeDataHoraUltimaAlteracao();
        int changed = 0;
        try {
            changed = this->updateColumns(exec, this->toMap(record), record.base().id);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), this->getTableName(), record.base().id, Operacao::Update);
        }
        if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado"));
        return changed;
    }
};

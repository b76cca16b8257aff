#pragma once

#include "app/shared/repositories/child_table_repository_local.h"

#include <memory>

// Repository of a record stored as one parent row plus rows of child tables.
// Insert, update and soft delete of the whole tree run in one transaction
// (their own, or the caller's in the *InTransaction forms), children table by
// table in the order of the list given to the constructor. A concrete parent
// repository supplies getFull (its own query that fills the child lists).
template <class P>
class ParentTableRepositoryLocal : public BaseRepositoryLocal<P> {
    using Base = BaseRepositoryLocal<P>;

public:
    using ChildList = std::vector<std::shared_ptr<IChildTableRepository<P>>>;
    explicit ParentTableRepositoryLocal(ChildList children) : childRepositories_(std::move(children)) {}

    virtual std::vector<P> getFull(const QueryOptions<P> &options = {}) const = 0;
    std::vector<P> getAll(const QueryOptions<P> &options = {}) const { return getFull(options); }

    std::optional<P> getById(const std::optional<QString> &id, bool deleted = false) const {
        if (!id) throw ArgumentError("id");
        if (id->isEmpty()) throw ArgumentError("");
        QueryOptions<P> o;
        o.id = id;
        o.deleted = deleted;
        auto list = getFull(o);
        if (list.empty()) return std::nullopt;
        return std::move(list.front());
    }

    std::optional<P> getFirst() const {
        auto list = getAll();
        if (list.empty()) return std::nullopt;
        return std::move(list.front());
    }

    virtual QString save(P &record, bool isSincronizacao = false) {
        record.base().generateInitialFields();
        this->validate(record, isSincronizacao);
        const QVariantMap map = this->toMap(record);
        auto shared = Base::db();
        return shared->transaction([&](Transaction &txn) { return insertTree(record, map, txn); });
    }

    virtual QString saveInTransaction(P &record, Transaction &txn) {
        record.base().generateInitialFields();
        this->validate(record);
        return insertTree(record, this->toMap(record), txn);
    }

    virtual int update(P &record) {
        auto shared = Base::db();
        return shared->transaction([&](Transaction &txn) { return updateInTransaction(record, txn); });
    }

    virtual int updateInTransaction(P &record, Transaction &txn) {
        this->validate(record);
        record.base().changeDataHoraUltimaAlteracao();
        int changed = 0;
        try {
            changed = this->updateColumns(txn, this->toMap(record), record.base().id);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), this->getTableName(), record.base().id, Operacao::Update);
        }
        if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado"));
        const QString parentId = record.base().id.value_or(QString());
        for (const auto &child : childRepositories_) child->updateChildren(record, parentId, txn);
        if (record.base().dataHoraDeletado) return deleteInTransaction(record, txn);
        return changed;
    }

    // Soft delete of the parent and of every stored child.
    int deleteInTransaction(const P &record, Transaction &txn) override {
        const int changed = Base::deleteInTransaction(record, txn);
        P &tree = const_cast<P &>(record);  // children are only read here
        for (const auto &child : childRepositories_) child->deleteChildren(tree, txn);
        return changed;
    }

    void deleteAll() override {
        for (const auto &child : childRepositories_) child->deleteAll();
        Base::deleteAll();
    }

    // Bulk load: each parent followed by its children, table by table.
    virtual void saveInBatch(std::vector<P> &records, Batch &batch) {
        for (P &record : records) {
            this->validate(record, true);
            const QVariantMap map = this->toMap(record);
            this->addInsertToBatch(batch, map);
            const QString parentId = map.value(this->getIdColumnName()).toString();
            for (const auto &child : childRepositories_) child->saveChildrenInBatch(record, parentId, batch);
        }
    }

    // Marks the parent and all its children deleted in memory, with one time.
    void setDataHoraDeletadoInParentAndChildDtos(P &record) {
        record.base().dataHoraDeletado = QDateTime::currentDateTime();
        for (const auto &child : childRepositories_) child->markChildrenDeleted(record, record.base().dataHoraDeletado);
    }

    const ChildList &childRepositories() const { return childRepositories_; }

protected:
    QString insertTree(P &record, const QVariantMap &map, Transaction &txn) {
        try {
            this->insertMap(txn, map);
        } catch (const DatabaseException &e) {
            record.base().dataHoraCriado.reset();
            SQFLiteHelper::throwable(e, captureStackTrace(), this->getTableName(), record.base().id, Operacao::Insert);
        }
        const QString parentId = map.value(this->getIdColumnName()).toString();
        for (const auto &child : childRepositories_) child->saveChildren(record, parentId, txn);
        return parentId;
    }

private:
    ChildList childRepositories_;
};

#pragma once

#include "app/shared/repositories/base_repository_local.h"

// What a parent repository needs of each of its child repositories; the
// parent calls them in the fixed order of its list, on one transaction.
template <class P>
class IChildTableRepository {
public:
    virtual ~IChildTableRepository() = default;
    virtual QString getTableName() const = 0;
    virtual void saveChildren(P &parent, const QString &parentId, Transaction &txn) = 0;
    virtual void updateChildren(P &parent, const QString &parentId, Transaction &txn) = 0;
    virtual void deleteChildren(P &parent, Transaction &txn) = 0;
    virtual void markChildrenDeleted(P &parent, const std::optional<QDateTime> &when) = 0;
    virtual void saveChildrenInBatch(P &parent, const QString &parentId, Batch &batch) = 0;
    virtual void deleteAll() = 0;
};

// Repository of a child table (C: an IChildBaseDto) of the parent record P.
// Besides the members of every repository it supplies getItens(parent): the
// child records the parent holds for this table, as pointers into the
// parent's own list so that keys and times written here stay on the records.
template <class C, class P>
class ChildTableRepositoryLocal : public BaseRepositoryLocal<C>, public IChildTableRepository<P> {
public:
    QString getTableName() const override = 0;
    virtual std::vector<C *> getItens(P &parent) const = 0;

    // Insert inside the caller's transaction; answers the child's id.
    virtual QString saveInTransaction(C &child, Transaction &txn) {
        child.base().generateInitialFields();
        this->validate(child);
        try {
            const QVariantMap map = this->toMap(child);
            this->insertMap(txn, map);
            return map.value(this->getIdColumnName()).toString();
        } catch (const DatabaseException &e) {
            child.base().dataHoraCriado.reset();
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), child.base().id, Operacao::Insert);
        }
    }

    // Update (or soft delete, when the child carries a deletion time) inside
    // the caller's transaction; a missing row is not an error here.
    virtual QString updateInTransaction(C &child, Transaction &txn) {
        if (child.base().dataHoraDeletado) {
            this->deleteInTransaction(child, txn);
            return child.base().id.value_or(QString());
        }
        this->validate(child);
        child.base().changeDataHoraUltimaAlteracao();
        try {
            this->updateColumns(txn, this->toMap(child), child.base().id);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), child.base().id, Operacao::Update);
        }
        return child.base().id.value_or(QString());
    }

    virtual void saveInBatch(const std::vector<C *> &children, Batch &batch) {
        for (C *child : children) {
            this->validate(*child, true);
            this->addInsertToBatch(batch, this->toMap(*child));
        }
    }

    void deleteAll() override { BaseRepositoryLocal<C>::deleteAll(); }

    void saveChildren(P &parent, const QString &parentId, Transaction &txn) override {
        for (C *child : getItens(parent)) {
            child->setParentId(parentId);
            child->base().id = saveInTransaction(*child, txn);
        }
    }

    void updateChildren(P &parent, const QString &parentId, Transaction &txn) override {
        for (C *child : getItens(parent)) {
            child->setParentId(parentId);
            // Whether the row is here decides, not the creation time: a child
            // pulled from the cloud may carry none although this terminal has
            // it already (it then keeps the time it was stored with).
            const auto &id = child->base().id;
            if (!id || id->isEmpty() || !this->dataExists(id, &txn)) {
                child->base().id = saveInTransaction(*child, txn);
                continue;
            }
            if (!child->base().dataHoraCriado) {
                const auto rows = txn.query(QStringLiteral("SELECT data_hora_criado FROM ") + getTableName() + QStringLiteral(" WHERE ") +
                                                this->getIdColumnName() + QStringLiteral(" = ?"),
                                            {*id});
                if (!rows.isEmpty()) child->base().dataHoraCriado = this->readDate(rows.first(), QStringLiteral("data_hora_criado"));
            }
            updateInTransaction(*child, txn);
        }
    }

    void deleteChildren(P &parent, Transaction &txn) override {
        for (C *child : getItens(parent))
            if (child->base().dataHoraCriado) this->deleteInTransaction(*child, txn);
    }

    void markChildrenDeleted(P &parent, const std::optional<QDateTime> &when) override {
        for (C *child : getItens(parent)) child->base().dataHoraDeletado = when;
    }

    void saveChildrenInBatch(P &parent, const QString &parentId, Batch &batch) override {
        auto children = getItens(parent);
        for (C *child : children) child->setParentId(parentId);
        saveInBatch(children, batch);
    }
};

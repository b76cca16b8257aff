#pragma once

#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/repositories/parent_table_repository_local.h"
#include "app/shared/repositories/single_table_repository_local.h"
#include "app/shared/utils/json_patch_document.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"

#include <memory>

// Disposed by the module system when a binding is discarded.
class IService {
public:
    virtual ~IService() = default;
    virtual void dispose() {}
};

// Generic service over one repository (SingleTableRepositoryLocal<T> or
// ParentTableRepositoryLocal<T>): reads, save-or-update and soft delete.
//
// Cloud-first writes. While cloud sync is on, a synchronised entity's service
// overrides the hooks onPostBaseCentralizada / onPutBaseCentralizada /
// onDeleteBaseCentralizada to write to the central cloud base; the answer of
// the cloud is then stored locally. The network call never runs inside an
// open SQLite transaction: saveOrUpdate and deleteRecord call the cloud
// first and only then open the local transaction. A service that stores
// several entities together calls saveOrUpdateCloud / deleteCloud for each
// first, then the *InTransaction forms (local writes only) inside one
// transaction. Calling a hook while a transaction is open is refused, and so
// is any cloud write while the terminal is offline.
//
// The default hooks refuse: a service whose records never write cloud-first
// says so by answering false from sincronizaNaNuvem.
template <class T, class Repo = SingleTableRepositoryLocal<T>>
class BaseService : public IService {
public:
    explicit BaseService(std::shared_ptr<Repo> repository) : repository_(std::move(repository)) {}

    std::optional<T> getFirst() const { return repository_->getFirst(); }
    std::optional<T> getById(const std::optional<QString> &id, bool deleted = false) const {
        return repository_->getById(id, deleted);
    }
    std::vector<T> getAll(SqlExecutor *txn = nullptr) const {
        QueryOptions<T> o;
        o.txn = txn;
        return repository_->getAll(o);
    }

    // Inserts a record never stored (empty dataHoraCriado), updates otherwise.
    T saveOrUpdate(T record) {
        record = saveOrUpdateCloud(std::move(record));
        auto db = SQFLiteHelper::getDb();
        return db->transaction([&](Transaction &txn) { return saveOrUpdateInTransaction(record, txn); });
    }

    // The cloud side of a save (nothing while sync is off).
    T saveOrUpdateCloud(T record) {
        if (!syncOn()) return record;
        exigirConexaoNuvem();
        return isNew(record) ? onPostBaseCentralizada(std::move(record)) : onPutBaseCentralizada(std::move(record));
    }

    // The local side of a save, on the caller's transaction.
    T saveOrUpdateInTransaction(T record, Transaction &txn) {
        if (isNew(record)) {
            record.base().id = repository_->saveInTransaction(record, txn);
            return record;
        }
        if (!repository_->dataExists(record.base().id, &txn) && syncOn()) {
            // Known to the cloud but missing here: store it under its id.
            repository_->saveInTransaction(record, txn);
            return record;
        }
        repository_->updateInTransaction(record, txn);
        return record;
    }

    // Soft delete (of the whole tree for a parent entity), cloud first.
    void deleteRecord(T record) {
        if (!syncOn()) {
            repository_->deleteRecord(record);
            return;
        }
        record = deleteCloud(std::move(record));
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &txn) { repository_->deleteInTransaction(record, txn); });
    }

    T deleteCloud(T record) {
        if (!syncOn()) return record;
        exigirConexaoNuvem();
        // A register carries its deletion to the cloud; change-queued rows
        // are stamped (time and device) by their repository.
        if (!dynamic_cast<const ISincTriggerDto *>(&record)) record.base().dataHoraDeletado = QDateTime::currentDateTime();
        return onDeleteBaseCentralizada(std::move(record));
    }

    void deleteInTransaction(const T &record, Transaction &txn) { repository_->deleteInTransaction(record, txn); }

    // Partial update of many records in the cloud base (ids sorted, each
    // operation placed by its position); writes nothing locally here.
    void updatePatch(std::vector<Operations> operations) {
        if (!ConnectivityUtils::isOnline()) throw ConnectionException();
        refuseInsideTransaction();
        onPatchBaseCentralizada(JsonPatchDocument::build(std::move(operations)));
    }

    Repo &repository() const { return *repository_; }

protected:
    // Cloud hooks, supplied by every service that writes cloud-first.
    virtual T onPostBaseCentralizada(T /*record*/) { throw GravacaoNuvemIndisponivelException(); }
    virtual T onPutBaseCentralizada(T /*record*/) { throw GravacaoNuvemIndisponivelException(); }
    virtual T onDeleteBaseCentralizada(T /*record*/) { throw GravacaoNuvemIndisponivelException(); }
    // Supplied by the services that offer partial updates.
    virtual void onPatchBaseCentralizada(const JsonPatchDocument & /*document*/) { throw GravacaoNuvemIndisponivelException(); }

    // A service whose records never write cloud-first (local settings, rows
    // carried by the change queue) answers false here, so sync being on does
    // not route its writes to the cloud hooks.
    virtual bool sincronizaNaNuvem() const { return true; }
    bool syncOn() const { return sincronizaNaNuvem() && BaseDtoFields::cloudSyncActive(); }
    static bool isNew(const T &record) { return !record.base().dataHoraCriado.has_value(); }
    // Before any cloud write: never inside a local transaction, never offline.
    static void exigirConexaoNuvem() {
        refuseInsideTransaction();
        if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
    }
    static void refuseInsideTransaction() {
        if (SQFLiteHelper::getDb()->inTransaction())
            throw AppException(QStringLiteral(
                "Operação com a nuvem iniciada durante uma gravação no banco de dados local. Tente novamente."));
    }

private:
    std::shared_ptr<Repo> repository_;
};

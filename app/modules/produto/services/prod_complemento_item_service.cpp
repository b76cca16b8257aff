/*
 * Saves one complement option locally, after the cloud has stored it when the caller asks for
 * that.
 */
#include "app/modules/produto/services/prod_complemento_item_service.h"

#include "app/shared/database/sqflite_helper.h"

QString ProdComplementoItemService::save(ProdComplementoItemDto record, bool nuvem) {
    if (nuvem) {
        // Both checks come before the post, and a throw here leaves the local table untouched.
        if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        // The cloud's answer replaces the record, so the local row holds what the cloud stored.
        record = sinc_->post(record);
    }
    auto db = SQFLiteHelper::getDb();
    return db->transaction([&](Transaction &txn) { return repository_->saveInTransaction(record, txn); });
}

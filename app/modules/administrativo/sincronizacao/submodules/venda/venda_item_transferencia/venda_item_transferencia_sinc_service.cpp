/*
 * Gives the generic sync code access to the stored transfer records. Validation, mapping and
 * single saves are left to the local repository, while updates, batch inserts, counting and paged
 * reads are built here on the shared database helpers. Records read back go through the same
 * mapping that the writes use.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/base/sinc_auxiliares.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_repository_local.h"
#include "app/shared/database/sqflite_helper.h"

// The second argument has no effect here, and a missing id gives no record without touching the
// database.
std::optional<VendaItemTransferenciaDto> VendaItemTransferenciaSincRepositorio::getById(const std::optional<QString> &id, bool) const {
    if (!id) return std::nullopt;
    return transferencias_->getById(*id);
}

bool VendaItemTransferenciaSincRepositorio::dataExists(const std::optional<QString> &id) const {
    return VendaColunas::existe(*SQFLiteHelper::getDb(), getTableName(), id);
}

QString VendaItemTransferenciaSincRepositorio::save(VendaItemTransferenciaDto &registro, bool) {
    // saveInTransaction needs an open transaction, so one is opened for this single record.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) { transferencias_->saveInTransaction(registro, txn); });
    return registro.base && registro.base->id ? *registro.base->id : QString();
}

void VendaItemTransferenciaSincRepositorio::update(VendaItemTransferenciaDto &registro) {
    transferencias_->validate(registro);
    QVariantMap m = transferencias_->toMap(registro);
    // The key only selects the row, so it is taken out of the columns to be set.
    m.remove(QStringLiteral("id_venda_item_transferencia"));
    // Zero changed rows means the id is not stored: it is raised as an error instead of passing
    // for a successful update.
    if (VendaColunas::atualizar(*SQFLiteHelper::getDb(), getTableName(), m, registro.base ? registro.base->id : std::nullopt) == 0)
        throw AppException(QStringLiteral("Nenhum registro atualizado"));
}

void VendaItemTransferenciaSincRepositorio::deleteAll() {
    // Removes the rows physically, including those only marked as deleted.
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM venda_item_transferencia"));
}

// Only queues the inserts; the caller runs the batch. Each record is validated before its own
// insert is queued.
void VendaItemTransferenciaSincRepositorio::saveInBatch(const std::vector<VendaItemTransferenciaDto> &registros, Batch &batch) {
    for (const auto &r : registros) {
        transferencias_->validate(r);
        VendaColunas::inserirNoLote(batch, getTableName(), transferencias_->toMap(r));
    }
}

int VendaItemTransferenciaSincRepositorio::getNumberOfRows(bool deleted) const {
    return sinc_base::contarLinhas(getTableName(), deleted);
}

std::vector<VendaItemTransferenciaDto> VendaItemTransferenciaSincRepositorio::getAll(const QueryOptions<VendaItemTransferenciaDto> &o) const {
    QString sql = QStringLiteral("SELECT * FROM venda_item_transferencia");
    if (!o.deleted) sql += QStringLiteral(" WHERE data_hora_deletado IS NULL");
    // The id breaks ties between equal creation times, so consecutive pages neither repeat nor
    // skip a row. In SQLite a LIMIT of -1 means no limit, which lets an offset work alone.
    sql += QStringLiteral(" ORDER BY data_hora_criado, id_venda_item_transferencia LIMIT ? OFFSET ?");
    std::vector<VendaItemTransferenciaDto> out;
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, {o.limit.value_or(-1), o.offset.value_or(0)}))
        out.push_back(transferencias_->fromMap(row));
    return out;
}

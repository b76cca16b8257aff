/*
 * Saves to the cloud first, then stores the answered record locally in one transaction.
 */
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"

DadosEmpresaDto DadosEmpresaService::saveOrUpdate(DadosEmpresaDto record) {
    // Taken before the cloud call, which replaces record with its answer; isNew must judge the
    // record as the caller passed it.
    const bool atualizacaoNaNuvem = syncOn() && !isNew(record);
    record = saveOrUpdateCloud(std::move(record));
    return SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        if (atualizacaoNaNuvem && record.endereco.cidade && record.endereco.cidade->fields.id) {
            auto cidade = repository().cidade(*record.endereco.cidade->fields.id, &txn);
            if (!cidade) throw AppException(QStringLiteral("Cidade não encontrada"));
            record.endereco.cidade = std::make_shared<CidadeDto>(*cidade);
        }
        return saveOrUpdateInTransaction(record, txn);
    });
}

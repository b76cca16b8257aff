#pragma once

#include "app/modules/pdv/submodules/venda/submodules/transacao/dtos/transacao_pendente_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class TransacaoPendenteRepositoryLocal : public SingleTableRepositoryLocal<TransacaoPendenteDto> {
public:
    QString getTableName() const override { return QStringLiteral("transacao_pendente"); }
    QVariantMap toMap(const TransacaoPendenteDto &record) const override;
    // Throws AppException when venda_json holds no JSON object.
    TransacaoPendenteDto fromMap(const QVariantMap &row) const override;
    // Removes the row for good.
    int deleteRecord(const TransacaoPendenteDto &record) override;
    std::vector<TransacaoPendenteDto> buscarTransacoesParaEnviarAnalytics() const;
    // In one transaction: each record of the list and every row already handed
    // over or soft-deleted.
    void deletarEnviadosAnalytics(const std::vector<TransacaoPendenteDto> &enviados);

    static void create(Batch &batch);
};

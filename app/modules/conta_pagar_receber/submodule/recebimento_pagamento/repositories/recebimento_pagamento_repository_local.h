#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

// Receipts of instalments (table recebimento_pagamento): child rows of the
// sale in which they were paid, written with the sale.
class RecebimentoPagamentoRepositoryLocal : public ChildTableRepositoryLocal<RecebimentoPagamentoDto, VendaDto> {
public:
    QString getTableName() const override { return QStringLiteral("recebimento_pagamento"); }
    QVariantMap toMap(const RecebimentoPagamentoDto &record) const override;
    // A row of the sale query: the receipt under "recebimento_pagamento_"
    // aliases and its receivable under "conta_pagar_receber_" ones.
    RecebimentoPagamentoDto fromMap(const QVariantMap &row) const override;
    std::vector<RecebimentoPagamentoDto *> getItens(VendaDto &parent) const override;

    static void create(Batch &batch);
};

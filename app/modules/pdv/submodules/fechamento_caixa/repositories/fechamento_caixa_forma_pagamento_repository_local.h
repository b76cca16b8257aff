#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

// The totals of a till (table fechamento_caixa_forma_pagamento).
class FechamentoCaixaFormaPagamentoRepositoryLocal
    : public ChildTableRepositoryLocal<FechamentoCaixaFormaPagamentoDto, FechamentoCaixaDto> {
public:
    QString getTableName() const override { return QStringLiteral("fechamento_caixa_forma_pagamento"); }
    std::vector<FechamentoCaixaFormaPagamentoDto *> getItens(FechamentoCaixaDto &caixa) const override;
    QVariantMap toMap(const FechamentoCaixaFormaPagamentoDto &record) const override;
    // Reads the joined row of the till query (columns prefixed with the
    // table name) as well as a plain row; the device is the plain column.
    FechamentoCaixaFormaPagamentoDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
};

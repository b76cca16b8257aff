#pragma once

#include "app/modules/pdv/submodules/venda/submodules/venda_filho_repository_local.h"

class IVendaFormaPagamentoTransacaoRepositoryLocal {
public:
    virtual ~IVendaFormaPagamentoTransacaoRepositoryLocal() = default;
};

// The terminal transaction of each payment form (the sale's eighth child table).
class VendaFormaPagamentoTransacaoRepositoryLocal : public VendaFilhoRepositoryLocal<VendaFormaPagamentoTransacaoDto>,
                                                    public IVendaFormaPagamentoTransacaoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("venda_forma_pagamento_transacao"); }
    QVariantMap toMap(const VendaFormaPagamentoTransacaoDto &record) const override;
    // Throws AppException when modelo_pos holds no known model.
    VendaFormaPagamentoTransacaoDto fromMap(const QVariantMap &row) const override;
    // A row of the sale query joining payment forms and their transactions;
    // an absent modelo_pos reads as no model.
    VendaFormaPagamentoTransacaoDto fromMapVendaFormaPagamento(const QVariantMap &row) const;
    std::vector<VendaFormaPagamentoTransacaoDto *> getItens(VendaDto &venda) const override;
    // The parent key is the transaction's own payment form.
    void setParent(VendaFormaPagamentoTransacaoDto &, const QString &) const override {}

    static void create(Batch &batch);

private:
    VendaFormaPagamentoTransacaoDto ler(const QVariantMap &row, const QString &prefixoDatas, bool exigeModelo) const;
};

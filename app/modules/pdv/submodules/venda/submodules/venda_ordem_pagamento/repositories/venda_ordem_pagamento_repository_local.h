#pragma once

#include "app/modules/pdv/submodules/venda/submodules/venda_filho_repository_local.h"

class IVendaOrdemPagamentoRepositoryLocal {
public:
    virtual ~IVendaOrdemPagamentoRepositoryLocal() = default;
    // Stores a state change of one pending order, outside the sale's save.
    virtual void atualizarVendaOrdemPagamento(VendaOrdemPagamentoDto record) = 0;
    // Whether the sale has an order still pending (soft-deleted rows count).
    virtual bool ordemPagamentoPendenteByIdVenda(const QString &idVenda) const = 0;
};

// The payment orders of a sale (the sale's seventh child table).
class VendaOrdemPagamentoRepositoryLocal : public VendaFilhoRepositoryLocal<VendaOrdemPagamentoDto>,
                                           public IVendaOrdemPagamentoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("venda_ordem_pagamento"); }
    QVariantMap toMap(const VendaOrdemPagamentoDto &record) const override;
    // Throws AppException for a stored state that is none of the four.
    VendaOrdemPagamentoDto fromMap(const QVariantMap &row) const override;
    VendaOrdemPagamentoDto fromMapVenda(const QVariantMap &row) const;
    std::vector<VendaOrdemPagamentoDto *> getItens(VendaDto &venda) const override;
    void setParent(VendaOrdemPagamentoDto &record, const QString &idVenda) const override { record.idVenda = idVenda; }

    void atualizarVendaOrdemPagamento(VendaOrdemPagamentoDto record) override;
    bool ordemPagamentoPendenteByIdVenda(const QString &idVenda) const override;

    static void create(Batch &batch);
};

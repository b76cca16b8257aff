#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/reports/pdf/receipt/receipt.h"

// The item table of a sale: grouped items, compositions once, add-ons and notes.
struct ReceiptVendaPdfWidget {
    const VendaDto &venda;
    void build(ReceiptPage &page) const;
};

// Totals, the payments not deleted and the change.
struct ReceiptVendaTotais {
    const VendaDto &venda;
    void build(ReceiptPage &page) const;
};

// How the courier charges a delivery.
struct EntregaCobrancaBloco {
    const VendaDelivery &delivery;
    const VendaPagamento &pagamento;
    void build(ReceiptPage &page) const;
    QString origem() const;
};

// The non-fiscal receipt of a sale.
class ReceiptComprovanteNaoFiscalVenda : public Receipt {
public:
    ReceiptComprovanteNaoFiscalVenda(DadosEmpresaDto empresa, VendaDto venda)
        : Receipt(std::move(empresa)), venda_(std::move(venda)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString observacao() const override;
    QString fileName() const override;

private:
    VendaDto venda_;
};

// The delivery conference receipt: the sale and how to charge it.
class ReceiptConferencia : public Receipt {
public:
    ReceiptConferencia(DadosEmpresaDto empresa, VendaDto venda) : Receipt(std::move(empresa)), venda_(std::move(venda)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString observacao() const override { return venda_.observacao.value_or(QString()); }
    QString fileName() const override { return QStringLiteral("/conferencia") + timeStamp() + QStringLiteral(".pdf"); }

private:
    VendaDto venda_;
};

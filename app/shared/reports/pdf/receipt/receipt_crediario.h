#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/shared/reports/pdf/receipt/receipt_venda.h"
#include "app/shared/reports/pdf/report/pdf_report.h"

// The payment booklet of a sale on store credit.
class ReceiptCarnePagamento : public Receipt {
public:
    ReceiptCarnePagamento(DadosEmpresaDto empresa, VendaDto venda, std::vector<ContaPagarReceberDto> parcelas)
        : Receipt(std::move(empresa)), venda_(std::move(venda)), parcelas_(std::move(parcelas)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString observacao() const override { return venda_.observacao.value_or(QString()); }
    QString fileName() const override {
        return QStringLiteral("/carne_crediario_venda_n") + safeName(venda_.codigoVendaDisplay()) + QStringLiteral(".pdf");
    }

private:
    VendaDto venda_;
    std::vector<ContaPagarReceberDto> parcelas_;
};

// One received instalment: document, due date, amounts.
struct RecebimentoPagamentoBloco {
    const RecebimentoPagamentoDto &recebimento;
    void build(ReceiptPage &page) const;
};

// The receipt of the store-credit instalments received with a sale.
class ReceiptRecebimento : public Receipt {
public:
    ReceiptRecebimento(DadosEmpresaDto empresa, VendaDto venda) : Receipt(std::move(empresa)), venda_(std::move(venda)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString fileName() const override;

private:
    VendaDto venda_;
};

// The customer heading of each customer group of the receivables report.
class CabecalhoClienteWidget {
public:
    using Linhas = std::vector<std::shared_ptr<RecebimentoPagamentoStore>>;
    // Groups in the given order: customer id and that customer's rows.
    CabecalhoClienteWidget(std::vector<std::pair<QString, Linhas>> porCliente,
                           std::function<ReportRow(const RecebimentoPagamentoStore &)> valores)
        : porCliente_(std::move(porCliente)), valores_(std::move(valores)) {}
    std::vector<PdfReportTableGroup> build() const;
    static QString endereco(const ClienteDto &cliente);

private:
    std::vector<std::pair<QString, Linhas>> porCliente_;
    std::function<ReportRow(const RecebimentoPagamentoStore &)> valores_;
};

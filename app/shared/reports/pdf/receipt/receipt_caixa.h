#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/shared/reports/pdf/receipt/receipt.h"

// The till operations of one payment kind in a report's period (one row of
// the totals by payment method), with its total and its summary lines.
struct TotalPorFormaPagamentoRelDto {
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    std::vector<FechamentoCaixaOperacaoItem> operacoes;
    double valorTotal() const;
    // The three cash lines (sale, top-up, withdrawal) and the three credit-card ones.
    std::vector<FechamentoCaixaOperacaoItem> operacoesEmDinheiroSomadas() const;
    std::vector<FechamentoCaixaOperacaoItem> operacoesCartaoCreditoSomadas() const;
};

// Totals by payment method of a period (the report's PDF).
class ReceiptTotaisPorFormaPagamento : public Receipt {
public:
    ReceiptTotaisPorFormaPagamento(DadosEmpresaDto empresa, std::optional<QDateTime> inicio, std::optional<QDateTime> fim,
                                   std::optional<QString> dispositivo, std::vector<TotalPorFormaPagamentoRelDto> totais)
        : Receipt(std::move(empresa)), inicio_(std::move(inicio)), fim_(std::move(fim)), dispositivo_(std::move(dispositivo)),
          totais_(std::move(totais)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString fileName() const override { return QStringLiteral("/totais_por_forma_pagamento") + timeStamp() + QStringLiteral(".pdf"); }

private:
    std::optional<QDateTime> inicio_, fim_;
    std::optional<QString> dispositivo_;
    std::vector<TotalPorFormaPagamentoRelDto> totais_;
};

// The closing of a till.
class ReceiptFechamentoCaixa : public Receipt {
public:
    ReceiptFechamentoCaixa(DadosEmpresaDto empresa, FechamentoCaixaDto caixa, QString dispositivo)
        : Receipt(std::move(empresa)), caixa_(std::move(caixa)), dispositivo_(std::move(dispositivo)) {}

protected:
    void body(ReceiptPage &page) const override;
    QString fileName() const override { return QStringLiteral("/fechamento_de_caixa") + timeStamp() + QStringLiteral(".pdf"); }

private:
    FechamentoCaixaDto caixa_;
    QString dispositivo_;
};

/*
 * Keeps the payment lines of a sale and derives from them what was paid and how a terminal
 * transaction stands. The line and its transaction have separate deletion times, so a line can
 * still count as paid while its transaction is cancelled. The checks on terminal transactions all
 * start from transacaoAtiva, so a change there reaches each of them.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"

// One payment line of a saved sale; a deletion time marks a removed line.
struct VendaFormaPagamentoDto {
    BaseDtoFields base;
    std::optional<QString> idVenda;
    QString idDispositivo;
    bool fechadoEmCaixa = false;
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    // Independent of the deletion time: valorTotalPago does not look at this flag.
    bool pagamentoCanceladoPeloUsuario = false;
    std::optional<EnumBandeiraCartao> bandeiraCartao;
    std::optional<QString> cnpjInstituicaoFinanceira;
    std::optional<QString> nomeInstituicaoFinanceira;
    double valor = 0;
    double valorRecebimento = 0;
    double valorVenda = 0;
    std::optional<QDateTime> vencimento;
    std::optional<VendaFormaPagamentoTransacaoDto> transacao;
    std::optional<QString> serialOrdemPagamentoAplicativo;
    std::optional<QString> nomeOrdemPagamentoAplicativo;

    void setParentId(const QString &id) { idVenda = id; }
    bool deletado() const { return base.dataHoraDeletado.has_value(); }
    bool temFormaPagamentoPix() const { return formaPagamento == EnumFormaPagamento::pix; }
    bool transacaoAtiva() const {
        // An unset modeloPos differs from naoIntegrado and so passes here; the checks that need a
        // known terminal model test modeloPos again.
        return transacao && transacao->modeloPos != EnumModeloPOS::naoIntegrado && !transacao->cancelada();
    }
    bool pixNaoEstornavel() const { return temFormaPagamentoPix() && transacaoAtiva() && transacao->modeloPos; }
    bool transacaoComCartaoAtivaNoPOS() const {
        return transacaoAtiva() && transacao->modeloPos && formaPagamento != EnumFormaPagamento::pix;
    }
    // True while the transaction has no creation time, which includes one without any base, and
    // only if the line carries an order app serial.
    bool transacaoNovaOrdemPagamento() const {
        return transacaoAtiva() && !(transacao->base && transacao->base->dataHoraCriado) && serialOrdemPagamentoAplicativo;
    }
    QString infoParcelaPOS() const {
        if (!transacao || transacao->modeloPos == EnumModeloPOS::naoIntegrado) return {};
        // Zero instalments must be answered before the division below. With valor 100 and 4
        // instalments the text is "4X " followed by money(25).
        if (transacao->parcelas == 0) return QStringLiteral("À vista");
        return QString::number(transacao->parcelas) + QStringLiteral("X ") + money(valor / transacao->parcelas);
    }
    VendaFormaPagamentoDto clone() const { return *this; }
    bool operator==(const VendaFormaPagamentoDto &) const = default;
};

// The payment of a sale: every line in entry order, removed ones included.
struct VendaPagamento {
    std::vector<VendaFormaPagamentoDto> formasPagamento;

    // What the receipts print as paid: removed lines do not count.
    double valorTotalPago() const {
        double soma = 0;
        for (const auto &f : formasPagamento)
            if (!f.deletado()) soma += f.valor;
        // Rounded once, after the sum, so that fractions of a cent add up first: three lines of
        // 0.004 give 0.01, where rounding each would give 0.
        return toRound(soma, 2);
    }
    bool operator==(const VendaPagamento &) const = default;
};

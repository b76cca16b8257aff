/*
 * Draws the bodies of two till receipts: totals by payment method over a period, and the closing
 * of one till. Both print a row per payment method, break cash and credit card down into indented
 * summary rows, and end with a bold total. The summary rows come from a shared factory and repeat
 * amounts already in the method's row, so they never enter the total. The first receipt adds up
 * its own total, while the closing takes its total from the till object.
 */
#include "app/shared/reports/pdf/receipt/receipt_caixa.h"

#include "app/modules/pdv/submodules/fechamento_caixa/factories/fechamento_caixa_operacao_factory.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

namespace {

using namespace ReceiptDraw;

void formaRow(ReceiptPage &page, const QString &label, double valor) {
    spacedRow(page, label, std::nullopt, ext::moneyWithoutSymbol(valor));
}

// A breakdown row, indented 25 points.
void detalheRow(ReceiptPage &page, const QString &label, double valor) {
    const QFont f = font(kDefault);
    const QString value = ext::moneyWithoutSymbol(valor);
    const double vw = pdf::textWidth(f, value);
    // The 35 is the indent of 25 plus a gap of 10. With a page of 531.28 and a value of 60, the
    // label gets 436.28 points and ends at 461.28.
    const double h = page.rich(25, page.y, page.width() - vw - 35, {{label, f}});
    page.rich(page.width() - vw - 1, page.y, vw + 1, {{value, f}});
    // Only the label's height counts, as the value's box is as wide as its text plus one point and
    // takes a single line.
    page.y += h;
}

// Leaves the height of one line of the default font without drawing.
void emptyRow(ReceiptPage &page) { page.y += pdf::textHeight(font(kDefault), 100, QStringLiteral(" ")); }

double soma(const std::vector<FechamentoCaixaOperacaoItem> &linhas) {
    double s = 0;
    for (const auto &l : linhas) s += l.valor;
    return s;
}

// A line without a card type prints an empty label beside its amount.
QString cartaoDescricao(const FechamentoCaixaOperacaoItem &l) {
    return l.tipoCartaoCredito ? enumDescricao(*l.tipoCartaoCredito) : QString();
}

void totalRow(ReceiptPage &page, double total) {
    space(page, 10);
    spacedRow(page, QStringLiteral("TOTAL R$"), std::nullopt, ext::moneyWithoutSymbol(total), true);
}

}  // namespace

double TotalPorFormaPagamentoRelDto::valorTotal() const { return soma(operacoes); }

std::vector<FechamentoCaixaOperacaoItem> TotalPorFormaPagamentoRelDto::operacoesEmDinheiroSomadas() const {
    return FechamentoCaixaOperacaoFactory::operacoesEmDinheiroSomadas(operacoes);
}

std::vector<FechamentoCaixaOperacaoItem> TotalPorFormaPagamentoRelDto::operacoesCartaoCreditoSomadas() const {
    return FechamentoCaixaOperacaoFactory::operacoesCartaoCreditoSomadas(operacoes);
}

void ReceiptTotaisPorFormaPagamento::body(ReceiptPage &page) const {
    ReceiptTitle{QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO")}.build(page);
    // An empty device name counts as no filter, like an absent one.
    const bool dispositivo = dispositivo_ && !dispositivo_->isEmpty();
    // Without a filter the whole block is skipped, including its rule, so the title's rule is
    // followed directly by the totals.
    if (inicio_ || fim_ || dispositivo) {
        QStringList linhas;
        // Both ends are tested first, since either of the later branches would also match a full
        // period and print half of it.
        if (inicio_ && fim_) linhas << QStringLiteral("Período: ") + ext::formatted(*inicio_) + QStringLiteral(" até ") + ext::formatted(*fim_);
        else if (fim_) linhas << QStringLiteral("Período: até ") + ext::formatted(*fim_);
        else if (inicio_) linhas << QStringLiteral("Período: a partir de ") + ext::formatted(*inicio_);
        if (dispositivo) linhas << QStringLiteral("Dispositivo: ") + *dispositivo_;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // The gap goes between lines, not before the first.
            if (i) space(page, 10);
            left(page, linhas[i], 17);
        }
        rule(page);
    }
    double total = 0;
    for (const auto &item : totais_) {
        formaRow(page, enumDescricao(item.formaPagamento), item.valorTotal());
        total += item.valorTotal();
        if (item.formaPagamento == EnumFormaPagamento::dinheiro)
            for (const auto &l : item.operacoesEmDinheiroSomadas())
                detalheRow(page, enumDescricao(l.tipo), l.valor);
        if (item.formaPagamento == EnumFormaPagamento::cartaoCredito) {
            const auto linhas = item.operacoesCartaoCreditoSomadas();
            // The card breakdown appears only when its lines add up to more than zero; the cash
            // breakdown has no such condition.
            if (soma(linhas) > 0)
                for (const auto &l : linhas) {
                    // An undefined card type with no amount leaves a blank line in place of a zero
                    // row. A line with no card type at all does not match and is printed.
                    if (l.tipoCartaoCredito == EnumFormaPagamentoCartaoCredito::indefinido && l.valor == 0) emptyRow(page);
                    else detalheRow(page, cartaoDescricao(l), l.valor);
                }
        }
    }
    totalRow(page, total);
}

void ReceiptFechamentoCaixa::body(ReceiptPage &page) const {
    ReceiptTitle{QStringLiteral("FECHAMENTO DE CAIXA")}.build(page);
    left(page, QStringLiteral("Abertura: ") + (caixa_.dataAbertura ? ext::formatted(*caixa_.dataAbertura) : QString()), 17);
    // A till without a closing date shows "-", while a missing opening date leaves the text after
    // the label empty.
    left(page, QStringLiteral("Fechamento: ") + (caixa_.dataFechamento ? ext::formatted(*caixa_.dataFechamento) : QStringLiteral("-")), 17);
    if (!dispositivo_.trimmed().isEmpty()) {
        space(page, 10);
        left(page, QStringLiteral("Dispositivo: ") + dispositivo_, 17);
    }
    rule(page);
    left(page, QStringLiteral("Totais em caixa"));
    for (const auto &f : caixa_.fechamentoCaixaFormaPagamentos) {
        formaRow(page, enumDescricao(f.formaPagamento), f.valor);
        // The method's amount comes from the closing's own list, but the breakdown is computed
        // from all the till's operations. The two agree only if the till data does.
        if (f.formaPagamento == EnumFormaPagamento::dinheiro)
            for (const auto &l : FechamentoCaixaOperacaoFactory::operacoesEmDinheiroSomadas(caixa_.operacoes))
                detalheRow(page, enumDescricao(l.tipo), l.valor);
        if (f.formaPagamento == EnumFormaPagamento::cartaoCredito) {
            const auto linhas = FechamentoCaixaOperacaoFactory::operacoesCartaoCreditoSomadas(caixa_.operacoes);
            // Same condition as in the totals receipt, but zero lines of an undefined type are
            // printed here as ordinary rows.
            if (soma(linhas) > 0)
                for (const auto &l : linhas) detalheRow(page, cartaoDescricao(l), l.valor);
        }
    }
    totalRow(page, caixa_.valorTotal());
}

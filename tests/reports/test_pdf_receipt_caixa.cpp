/*
 * Checks the two till receipts, the closing of one till and the totals by payment method, by
 * generating each PDF and searching its text. The amounts are small enough to add up by hand, so
 * each expected total follows from the operations listed in the test. The two receipts differ in
 * how they treat empty lines: the closing prints them with zero, the totals leave some of them
 * out.
 */
#include "app/shared/reports/pdf/receipt/receipt_caixa.h"
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_qstring.h"
#include "tests/reports/receipt_samples.h"

namespace {

// The card kind applies to credit card operations only and stays unset for the others. Withdrawals
// are passed with a negative value, so adding up the operations subtracts them.
FechamentoCaixaOperacaoItem op(TipoOperacaoFechamentoCaixaEnum tipo, EnumFormaPagamento forma, double valor,
                               std::optional<EnumFormaPagamentoCartaoCredito> cartao = std::nullopt) {
    FechamentoCaixaOperacaoItem o;
    o.tipo = tipo;
    o.formaPagamento = forma;
    o.valor = valor;
    o.tipoCartaoCredito = cartao;
    return o;
}

// Generates the receipt, keeps a copy under the given name and returns its text in page layout, so
// labels and amounts of one row stay on one line.
QString text(const Receipt &r, const QString &name) {
    const QFileInfo f = r.generate();
    return pdfText(keepCopy(f.absoluteFilePath(), name), true);
}

using T = TipoOperacaoFechamentoCaixaEnum;
using F = EnumFormaPagamento;

}  // namespace

TEST(PdfReceiptCaixa, OpenTillListsEveryCashKindAndAllCardLines) {
    FechamentoCaixaDto caixa;
    caixa.dataAbertura = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
    // Two default entries, filled in by index below.
    caixa.fechamentoCaixaFormaPagamentos = {{}, {}};
    caixa.fechamentoCaixaFormaPagamentos[0].formaPagamento = F::dinheiro;
    caixa.fechamentoCaixaFormaPagamentos[0].valor = 80;
    caixa.fechamentoCaixaFormaPagamentos[1].formaPagamento = F::cartaoCredito;
    caixa.fechamentoCaixaFormaPagamentos[1].valor = 50;
    // Cash is 100 - 20 = 80 and card 50, in step with the amounts set per payment method above;
    // together they make the expected 130,00.
    caixa.operacoes = {op(T::venda, F::dinheiro, 100), op(T::sangria, F::dinheiro, -20),
                       op(T::venda, F::cartaoCredito, 50, EnumFormaPagamentoCartaoCredito::parcelado)};
    const QString t = text(ReceiptFechamentoCaixa(receipt_samples::empresa(), caixa, QStringLiteral("Balcão")), "receipt-fechamento.pdf");
    // No closing date is set, so a dash is printed. Suprimento appears with 0,00 although there
    // was no such operation, and all three card lines appear although the only card sale is in
    // instalments.
    for (const char *s : {"FECHAMENTO DE CAIXA", "Abertura: 05/03/2026 08:00", "Fechamento: -", "Dispositivo: Balcão",
                          "Totais em caixa", "Dinheiro", "80,00", "Suprimento", "0,00", "Cartão de crédito", "À vista",
                          "Parcelado", "50,00", "Indefinido", "TOTAL R$", "130,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST(PdfReceiptCaixa, TotalsByPaymentMethodFiltersAndCardBreakdown) {
    std::vector<TotalPorFormaPagamentoRelDto> totais(3);
    totais[0].formaPagamento = F::dinheiro;
    totais[0].operacoes = {op(T::venda, F::dinheiro, 30)};
    totais[1].formaPagamento = F::cartaoCredito;
    totais[1].operacoes = {op(T::venda, F::cartaoCredito, 40, EnumFormaPagamentoCartaoCredito::parcelado)};
    totais[2].formaPagamento = F::pix;
    totais[2].operacoes = {op(T::venda, F::pix, 5)};
    // The two empty optionals are the start and end of the period; without them the period line is
    // left out.
    const QString t = text(ReceiptTotaisPorFormaPagamento(receipt_samples::empresa(), std::nullopt, std::nullopt,
                                                          QStringLiteral("Caixa 2"), totais),
                           "receipt-totais.pdf");
    // 30 + 40 + 5 = 75. À vista is listed although the only card sale is in instalments.
    for (const char *s : {"TOTAIS POR FORMA DE PAGAMENTO", "Dispositivo: Caixa 2", "Dinheiro", "30,00", "À vista", "Parcelado",
                          "40,00", "TOTAL R$", "75,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("Período"));
    // Unlike the closing receipt, this one leaves out the line for an unknown card kind when no
    // operation needs it.
    EXPECT_FALSE(t.contains("Indefinido"));

    // Drops the card entry at index 1, which leaves 30 + 5 = 35 and no card breakdown; this time
    // no device is given either, so its line must vanish.
    totais.erase(totais.begin() + 1);
    const QString semCartao = text(ReceiptTotaisPorFormaPagamento(receipt_samples::empresa(), std::nullopt, std::nullopt,
                                                                  std::nullopt, totais),
                                   "receipt-totais-sem-filtro.pdf");
    EXPECT_FALSE(semCartao.contains("Dispositivo"));
    EXPECT_FALSE(semCartao.contains("À vista"));
    EXPECT_TRUE(semCartao.contains("35,00"));
}

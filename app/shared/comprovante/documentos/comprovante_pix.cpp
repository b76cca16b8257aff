/*
 * Lays out five payment receipts and sends each to the printer. Each build() fills the receipt
 * object that comprovante() returns, calls imprimir() as its last step and returns that same
 * object, so a caller gets it after the print. Three of them end with the footer block, while the
 * QR code slip and the terminal receipt call cut() themselves. Amounts are summed as doubles and
 * rounded to two decimals only when a total or the change is worked out. Missing optional values
 * print as blanks or drop their line.
 */
#include "app/shared/comprovante/documentos/comprovante_pix.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/documentos/comprovante_linhas.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

using namespace comprovante_linhas;

namespace {
// A missing date gives an empty string, so the receipt keeps its label with nothing after it
// instead of failing.
QString dataOuVazio(const std::optional<QDateTime> &d) { return d ? ext::formattedOnlyDate(*d) : QString(); }
}  // namespace

// Prints the payment lines from formas_, which the caller passes apart from the sale; venda_
// supplies the code, the cancelled mark and the note.
IComprovante &ComprovantePix::build() {
    IComprovante &c = comprovante();
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(c, dadosEmpresa_, logoHabilitada_).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Pix")), centro);
    if (venda_.vendaCancelada.value_or(false)) c.text(QStringLiteral("CANCELAMENTO"), centro);
    c.hr();
    c.text(QStringLiteral("VENDA ") + venda_.codigoVendaDisplay(),
           {.alignment = ComprovanteAlignment::center, .dobroAltura = fonteAumentada_});
    double soma = 0;
    int linhas = 0;
    for (const auto &forma : formas_) {
        // The list may hold other payment types and deleted lines. Both are left out here, before
        // the sum and the count, so the total matches the printed lines.
        if (forma.formaPagamento != EnumFormaPagamento::pix || forma.deletado()) continue;
        c.textLeftAndRight(descricaoForma(forma), valor(forma.valor));
        soma += forma.valor;
        ++linhas;
    }
    // With a single payment the total would repeat the line above, so it needs at least two.
    // Payments of 10.50 and 20.25 print 30.75.
    if (linhas > 1) c.textLeftAndRight(QStringLiteral("TOTAL R$"), QString::number(ext::toRound(soma, 2), 'f', 2));
    ComprovanteRodapeBloco(c, false, venda_.observacao.value_or(QString()), fonteAumentada_).build();
    imprimir();
    return c;
}

// No header or footer block takes part here: the method calls clear() and initialize() itself
// before any content, and cut() before imprimir().
IComprovante &ComprovanteQrCodePix::build() {
    IComprovante &c = comprovante();
    c.clear();
    c.initialize();
    c.line();
    c.qrCode(payload_, 200);
    // Charge 2 of 3 prints "Pagamento PIX 2/3". The constructor takes total before ordinal, both
    // int, so swapped arguments would still compile.
    c.text(QStringLiteral("Pagamento PIX ") + QString::number(ordinal_) + QStringLiteral("/") + QString::number(total_), centro);
    c.text(texto_, centro);
    c.cut();
    imprimir();
    return c;
}

// Lists each received instalment with its charges, then the payments that settled them and the
// change. The grand total comes from the sale's own valorTotalLiquidoRecebimentos and is not
// summed from the lines.
IComprovante &ComprovanteRecebimento::build() {
    IComprovante &c = comprovante();
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, false).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Recebimento de crediário")), centro);
    c.hr();
    if (venda_.cliente) ComprovanteClienteBloco(c, *venda_.cliente).build();
    c.text(QStringLiteral("Parcelas Recebidas"), centro);
    c.hr(QStringLiteral("="));
    for (const auto &r : venda_.recebimentosPagamentos) {
        // A receipt entry may have no linked account; its document and due date then print blank
        // while the amounts still appear.
        const std::optional<ContaPagarReceberDto> &conta = r.contaPagarReceber;
        c.text(QStringLiteral("Documento.....: ") + (conta ? conta->documento.value_or(QString()) : QString()));
        c.text(QStringLiteral("Vencimento....: ") + (conta ? dataOuVazio(conta->vencimento) : QString()));
        // The original amount is shown only when it differs from the net one, so an instalment
        // without adjustments prints one value line.
        if (r.valor != r.valorLiquido) c.text(QStringLiteral("Valor original: ") + valor(r.valor));
        if (r.jurosReais > 0) c.text(QStringLiteral("Juros.........: ") + valor(r.jurosReais));
        if (r.multaReais > 0) c.text(QStringLiteral("Multa.........: ") + valor(r.multaReais));
        c.text(QStringLiteral("Valor.........: ") + valor(r.valorLiquido));
        c.hr();
    }
    c.textLeftAndRight(QStringLiteral("TOTAL R$"), valor(venda_.valorTotalLiquidoRecebimentos));
    c.textLeftAndRight(QStringLiteral("Forma pagamento"), QStringLiteral("Valor Pago"));
    double pago = 0;
    for (const auto &forma : venda_.pagamento.formasPagamento) {
        // Only the part of a payment that went to instalments counts here; lines without such a
        // part are skipped and stay out of the change.
        if (forma.valorRecebimento <= 0) continue;
        c.textLeftAndRight(descricaoForma(forma), valor(forma.valorRecebimento));
        pago += forma.valorRecebimento;
    }
    // Change is what was paid less the net total: 50.00 against 47.30 gives 2.70. Rounding comes
    // before the test, so a tiny floating-point remainder such as 0.00000001 becomes zero and
    // prints no change line.
    const double troco = ext::toRound(pago - venda_.valorTotalLiquidoRecebimentos, 2);
    if (troco > 0) c.textLeftAndRight(QStringLiteral("TROCO R$"), valor(troco));
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

// Prints the instalments in one of two layouts chosen by paper width; both feed the same count and
// total.
IComprovante &ComprovanteCrediario::build() {
    IComprovante &c = comprovante();
    // From 48 columns up, document, due date and amount share one line under a heading. On
    // narrower paper each instalment takes three labelled lines closed by a rule.
    const bool largo = colunas() >= 48;
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, false).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Carnê de pagamento")), centro);
    c.hr();
    if (venda_.cliente) ComprovanteClienteBloco(c, *venda_.cliente).build();
    if (largo) {
        c.textLeftAndRight(QStringLiteral("Documento Vencimento"), QStringLiteral("Valor"));
        c.hr(QStringLiteral("="));
    }
    double total = 0;
    for (const auto &conta : contas_) {
        const QString documento = conta.documento.value_or(QString());
        const QString vencimento = dataOuVazio(conta.vencimento);
        if (largo) {
            c.textLeftAndRight(documento + QStringLiteral("  ") + vencimento, valor(conta.valor));
        } else {
            c.text(QStringLiteral("Documento.: ") + documento);
            c.text(QStringLiteral("Vencimento: ") + vencimento);
            c.text(QStringLiteral("Valor.....: ") + valor(conta.valor));
            c.hr();
        }
        total += conta.valor;
    }
    // The narrow layout has already drawn a rule after its last instalment, so only the wide one
    // needs it here.
    if (largo) c.hr();
    c.textLeftAndRight(QStringLiteral("Parcelas"), QString::number(contas_.size()));
    c.textLeftAndRight(QStringLiteral("TOTAL R$"), valor(ext::toRound(total, 2)));
    ComprovanteRodapeBloco(c, false, venda_.observacao.value_or(QString()), fonteAumentada_).build();
    imprimir();
    return c;
}

// The cancelled flag picks the layout: a cancellation gets its own heading, a single bold payment
// line and the deletion time.
IComprovante &ComprovanteTransacaoPOS::build() {
    // Checked before the receipt is touched, so a failure lays out and prints nothing, and the
    // reference taken next has a value behind it.
    if (!forma_.transacao) throw AppException(QStringLiteral("Transação não informada"));
    const VendaFormaPagamentoTransacaoDto &t = *forma_.transacao;
    const bool cancelada = t.cancelada();
    IComprovante &c = comprovante();
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(c, dadosEmpresa_, logoHabilitada_).build();
    c.text(dadosEmpresa_.cpfCnpj.value_or(QString()), centro);
    if (cancelada) {
        c.hr(QStringLiteral("="));
        c.text(QStringLiteral("CANCELAMENTO"), centro);
    }
    c.hr();
    const QString descricao = descricaoForma(forma_);
    // The check for at least 1 also prevents a division by zero. A payment of 100.00 in 3 parts
    // gives "3x " and 33.33, and 1 part gives "1x " and the full amount; below 1 the text stays
    // empty and its line is skipped further down.
    const QString parcelas = t.parcelas >= 1 ? QString::number(t.parcelas) + QStringLiteral("x ") +
                                                   ext::money(ext::toRound(forma_.valor / t.parcelas, 2))
                                             : QString();
    const QString total = ext::money(forma_.valor);
    if (cancelada) c.text(descricao + QStringLiteral(" ") + total, {.bold = true});
    else c.textLeftAndRight(descricao, total, true);
    if (!ext::isNullOrWhiteSpace(parcelas)) c.text(parcelas);
    if (!cancelada) c.hr();
    c.textLeftAndRight(QStringLiteral("AUT ") + t.codigoAutorizacao.value_or(QString()),
                       forma_.bandeiraCartao ? enumDescricao(*forma_.bandeiraCartao) : QString());
    // A cancellation shows when the transaction was deleted, otherwise when it took place. If that
    // time is missing, the creation time of the payment line stands in; if that is missing too,
    // only the label prints.
    std::optional<QDateTime> quando = cancelada ? t.base->dataHoraDeletado : t.dataHoraTransacao;
    if (!quando) quando = forma_.base.dataHoraCriado;
    c.text(QStringLiteral("Data/Hora ") + (quando ? ext::formattedOnlyShortDateTime(*quando) : QString()));
    if (t.serialPagamentoIntegradoAplicativo) c.text(QStringLiteral("ID ") + *t.serialPagamentoIntegradoAplicativo);
    c.cut();
    imprimir();
    return c;
}

/*
 * Draws the store-credit documents: the payment booklet of a sale, the receipt for instalments
 * received, and the customer headings of a receivables table. The two receipts supply only a body,
 * between the header and footer drawn by their base, and both open with the same customer block.
 * The headings work differently: they are returned as drawing functions, one per customer group,
 * that the table calls later with its own position and width. Totals are summed here for the
 * booklet but taken from the sale for the receipt.
 */
#include "app/shared/reports/pdf/receipt/receipt_crediario.h"

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

namespace {

using namespace ReceiptDraw;

QString data(const std::optional<QDateTime> &d) { return d ? ext::formattedOnlyDate(*d) : QString(); }

void resumo(ReceiptPage &page, const QString &label, const QString &value) {
    spacedRow(page, label, std::nullopt, value);
}

// Three columns: the document in the first 150 points, the due date from there, and the amount at
// the right edge. On a page of 531.28, an amount of 60 leaves 311.28 for the date, which ends 10
// points before the amount. The titles use this too, so the first two columns line up with them.
void carneRow(ReceiptPage &page, const QString &documento, const QString &vencimento, const QString &valor) {
    const QFont f = font(17);
    const double vw = pdf::textWidth(f, valor);
    double h = page.rich(0, page.y, 150, {{documento, f}});
    h = std::max(h, page.rich(150, page.y, page.width() - 160 - vw, {{vencimento, f}}));
    h = std::max(h, page.rich(page.width() - vw - 1, page.y, vw + 1, {{valor, f}}));
    page.y += h;
}

void cliente(ReceiptPage &page, const VendaDto &venda) {
    // Without a customer only the rule is drawn, which still closes the title block.
    if (venda.cliente) ReceiptClienteBloco{*venda.cliente, true}.build(page);
    rule(page);
}

}  // namespace

void ReceiptCarnePagamento::body(ReceiptPage &page) const {
    ReceiptTitle{QStringLiteral("CARNÊ DE PAGAMENTO")}.build(page);
    cliente(page, venda_);
    carneRow(page, QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor"));
    rule(page);
    double total = 0;
    for (const auto &p : parcelas_) {
        carneRow(page, p.documento.value_or(QString()), data(p.vencimento), ext::moneyWithoutSymbol(p.valor));
        total += p.valor;
    }
    rule(page);
    resumo(page, QStringLiteral("Parcelas"), QString::number(parcelas_.size()));
    resumo(page, QStringLiteral("TOTAL R$"), ext::moneyWithoutSymbol(total));
}

void RecebimentoPagamentoBloco::build(ReceiptPage &page) const {
    // The linked account may be missing; document and due date then stay blank but keep their
    // rows.
    const auto &conta = recebimento.contaPagarReceber;
    std::vector<std::pair<QString, QString>> linhas = {
        {QStringLiteral("Documento:"), conta ? conta->documento.value_or(QString()) : QString()},
        {QStringLiteral("Vencimento:"), conta ? data(conta->vencimento) : QString()}};
    // The original amount is shown only when it differs from the net one, so a plain payment has a
    // single amount row.
    if (recebimento.valor != recebimento.valorLiquido)
        linhas.push_back({QStringLiteral("Valor original:"), ext::moneyWithoutSymbol(recebimento.valor)});
    if (recebimento.jurosReais > 0) linhas.push_back({QStringLiteral("Juros:"), ext::moneyWithoutSymbol(recebimento.jurosReais)});
    if (recebimento.multaReais > 0) linhas.push_back({QStringLiteral("Multa:"), ext::moneyWithoutSymbol(recebimento.multaReais)});
    linhas.push_back({QStringLiteral("Valor:"), ext::moneyWithoutSymbol(recebimento.valorLiquido)});
    double lw = 0;
    // The widest label sets where the values begin, so all rows must be collected before drawing.
    // A widest label of 120 puts the values at 135 and, on a page of 531.28, leaves them 396.28
    // points.
    for (const auto &l : linhas) lw = std::max(lw, pdf::textWidth(font(), l.first));
    for (const auto &l : linhas) {
        page.y += 4;
        const double h = page.rich(0, page.y, lw + 1, {{l.first, font()}});
        page.y += std::max(h, page.rich(lw + 15, page.y, page.width() - lw - 15, {{l.second, font()}}));
    }
    rule(page);
}

void ReceiptRecebimento::body(ReceiptPage &page) const {
    ReceiptTitle{QStringLiteral("RECEBIMENTO DE CREDIÁRIO")}.build(page);
    cliente(page, venda_);
    ReceiptTitle{QStringLiteral("Parcelas Recebidas")}.build(page);
    for (const auto &r : venda_.recebimentosPagamentos) RecebimentoPagamentoBloco{r}.build(page);
    resumo(page, QStringLiteral("TOTAL R$"), ext::moneyWithoutSymbol(venda_.valorTotalLiquidoRecebimentos));
    resumo(page, QStringLiteral("Forma de pagamento"), QStringLiteral("Valor Pago"));
    double recebido = 0;
    for (const auto &f : venda_.pagamento.formasPagamento) {
        // Methods that took nothing in this receipt are left out of both the list and the sum.
        if (f.valorRecebimento <= 0) continue;
        resumo(page, enumDescricao(f.formaPagamento), ext::moneyWithoutSymbol(f.valorRecebimento));
        recebido += f.valorRecebimento;
    }
    // Change is what was paid above the net total: 100 paid for 87.35 gives 12.65. Rounding to two
    // places keeps a tiny floating-point remainder from printing a change line of zero.
    const double troco = ext::toRound(recebido - venda_.valorTotalLiquidoRecebimentos, 2);
    if (troco > 0) resumo(page, QStringLiteral("TROCO R$"), ext::moneyWithoutSymbol(troco));
}

QString ReceiptRecebimento::fileName() const {
    QString id = venda_.base.id.value_or(QString());
    // The sale code stands in for a missing id; with neither, the name ends at "venda_n". There is
    // no time stamp, so a new receipt for the same sale replaces the earlier file.
    if (id.isEmpty() && venda_.codigoVenda) id = QString::number(*venda_.codigoVenda);
    return QStringLiteral("/recebimento_venda_n") + safeName(id) + QStringLiteral(".pdf");
}

QString CabecalhoClienteWidget::endereco(const ClienteDto &cliente) {
    const ClienteEnderecoDto *principal = nullptr;
    for (const auto &e : cliente.clienteEnderecos)
        if (e.principal) {
            // The first address marked as principal wins. The pointer refers into the customer's
            // own list, so it is valid only while that list is unchanged.
            principal = &e;
            break;
        }
    auto filled = [](const std::optional<QString> &t) { return t && !t->isEmpty(); };
    auto parte = [&](const std::optional<QString> &t, bool blankWhenAbsent) {
        if (filled(t)) return QStringLiteral(", ") + *t;
        return blankWhenAbsent ? QStringLiteral(" ") : QString();
    };
    // A full address gives " Rua A, 10, Centro, Campinas, SP - CEP: 13000". With no principal
    // address the result is four blanks, because an absent city and state each add one.
    QString out = QStringLiteral(" ");
    if (principal) out += principal->logradouro.value_or(QString());
    out += parte(principal ? principal->numero : std::nullopt, false);
    out += parte(principal ? principal->bairro : std::nullopt, false);
    const auto cidade = principal && principal->cidade ? principal->cidade : nullptr;
    out += parte(cidade ? cidade->descricao : std::nullopt, true);
    out += parte(cidade ? cidade->siglaEstado : std::nullopt, true);
    out += QStringLiteral(" ");
    if (principal && filled(principal->cep)) out += QStringLiteral("- CEP: ") + *principal->cep;
    return out;
}

std::vector<PdfReportTableGroup> CabecalhoClienteWidget::build() const {
    std::vector<PdfReportTableGroup> groups;
    for (const auto &[id, linhas] : porCliente_) {
        PdfReportTableGroup g;
        // Each row pointer is dereferenced unchecked, so the groups must not hold null rows.
        for (const auto &l : linhas) g.rows.push_back(valores_(*l));
        const ClienteDto c = !linhas.empty() && linhas.front()->cliente ? *linhas.front()->cliente : ClienteDto{};
        // Phone and email are printed only when the first row's customer has the group's id. Name
        // and address are drawn in either case.
        const bool mesmo = c.fields.id == id;
        // The customer is captured by copy because the heading is drawn after this loop's
        // variables are gone.
        g.header = [c, mesmo](pdf::Canvas &canvas, double y, double width) {
            const QFont n = pdf::helvetica(10), b = pdf::helvetica(10, true);
            const double x = 2, w = width - 4;
            double h = 2;
            h += canvas.rich(x, y + h, w, {{c.nome.value_or(QString()), b}});
            h += canvas.rich(x, y + h, w, {{QStringLiteral("Endereço:"), b}, {endereco(c), n}});
            if (mesmo && c.fone && !c.fone->trimmed().isEmpty())
                h += canvas.rich(x, y + h, w, {{QStringLiteral("Telefone: "), b}, {*c.fone, n}});
            if (mesmo && c.email && !c.email->trimmed().isEmpty())
                h += canvas.rich(x, y + h, w, {{QStringLiteral("Email: "), b}, {*c.email, n}});
            // The height returned includes 2 points above and 2 below the text.
            return h + 2;
        };
        groups.push_back(std::move(g));
    }
    return groups;
}

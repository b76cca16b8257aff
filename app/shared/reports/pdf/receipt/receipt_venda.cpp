/*
 * Draws the sale receipts: the non-fiscal proof of sale and the check slip printed under the title
 * "CONFERÊNCIA". Both bodies print the sale code, the customer, the item table and the totals in
 * that order, and the check slip adds a delivery block. The item table works on grouped items and
 * replaces those belonging to a composition with one entry for the composition. Amounts are
 * printed as stored in the sale; only the price of a complement is multiplied here.
 */
#include "app/shared/reports/pdf/receipt/receipt_venda.h"

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/helpers/agrupar_itens.h"

#include <set>

namespace {

using namespace ReceiptDraw;

// Shortest decimal form with a comma: 2, 1,5, 0,25.
QString quantidade(double q) {
    QString t = QString::number(q, 'g', QLocale::FloatingPointShortest);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Description at the left taking the free width; the four texts right-aligned in
// fixed columns 10 points apart.
void tableRow(ReceiptPage &page, const QString &descricao, const QString &qtd, const QString &un, const QString &unit,
              const QString &total, bool header) {
    const QFont f = font(17, header);
    static const double widths[] = {45, 50, 75, 80};
    // Starts from the three gaps of 10 between the four columns; with the widths the right side
    // takes 280. On a page of 531.28 the columns start at 251.28, the last one ends at the page
    // edge, and the description gets 241.28.
    double rightW = 30;
    for (double w : widths) rightW += w;
    double h = page.rich(0, page.y, page.width() - rightW - 10, {{descricao, f}});
    double x = page.width() - rightW;
    // The "X" after the unit reads as quantity times unit price, so the title row goes without it.
    const QString texts[] = {qtd, header ? un : un + QStringLiteral("  X"), unit, total};
    for (int i = 0; i < 4; ++i) {
        // The row is as tall as its tallest cell, so a long description that wraps does not run
        // into the next row.
        h = std::max(h, page.rich(x, page.y, widths[i], {{texts[i], f}}, Qt::AlignRight));
        x += widths[i] + 10;
    }
    page.y += h;
}

void descontoRow(ReceiptPage &page, double desconto) {
    if (desconto > 0) spacedRow(page, QStringLiteral(" Desconto"), std::nullopt, QStringLiteral("- ") + ext::moneyWithoutSymbol(desconto), false, true);
}

void complementosRows(ReceiptPage &page, const std::vector<VendaItemComplementoItemDto> &complementos, double qtd) {
    for (const auto &c : complementos) {
        QString t = QStringLiteral("+ ") + c.descricao;
        // The price shown is for the whole quantity: a complement of 2.50 on 2 units prints 5.00.
        // One without a price shows only its description.
        if (c.preco > 0) t += QStringLiteral(" (") + ext::money(c.preco * qtd) + QStringLiteral(")");
        spacedRow(page, t, std::nullopt, QString(), false, true);
    }
}

void observacaoRow(ReceiptPage &page, const std::optional<QString> &obs) {
    if (obs && !obs->trimmed().isEmpty()) spacedRow(page, QStringLiteral("+ ") + *obs, std::nullopt, QString(), false, true);
}

void titulo(ReceiptPage &page, const QString &text) { ReceiptTitle{text}.build(page); }

void atendimento(ReceiptPage &page, const VendaDto &venda) {
    if (venda.numeroAtendimento) titulo(page, QStringLiteral("Nro. atendimento ") + QString::number(*venda.numeroAtendimento));
}

}  // namespace

void ReceiptVendaPdfWidget::build(ReceiptPage &page) const {
    tableRow(page, QStringLiteral("Descrição"), QStringLiteral("Qtd"), QStringLiteral("Un"), QStringLiteral("Vl Unit"),
             QStringLiteral("Vl Total"), true);
    rule(page);
    // Ids of the compositions already printed. Several items can point to the same composition,
    // which must appear once.
    std::set<QString> impressas;
    for (const VendaItemDto &item : AgruparItens::agruparItensVenda(venda.itens, venda.composicoes)) {
        // Cancelled items are dropped before their composition is looked at, so one whose items
        // are all cancelled is not printed either.
        if (item.cancelado) continue;
        // An item outside any composition prints from its own data, followed by its discount,
        // complements and note.
        if (!item.idVendaItemComposicao) {
            tableRow(page, item.descricao.value_or(QString()), quantidade(item.qtd), item.unidade.value_or(QString()),
                     ext::moneyWithoutSymbol(item.valorUnitario), ext::moneyWithoutSymbol(item.valorTotalBruto), false);
            descontoRow(page, item.descontoReais);
            complementosRows(page, item.vendaItemComplementoItems, item.qtd);
            observacaoRow(page, item.observacao);
            continue;
        }
        const QString id = *item.idVendaItemComposicao;
        if (impressas.count(id)) continue;
        const auto it = std::find_if(venda.composicoes.begin(), venda.composicoes.end(),
                                     [&](const VendaItemComposicaoDto &c) { return c.base && c.base->id == id; });
        // A composition missing from the sale prints nothing rather than a wrong line.
        if (it == venda.composicoes.end()) continue;
        // From here the quantity, prices and discount come from the composition, not from the item
        // that led to it.
        const auto &c = *it;
        tableRow(page, c.descricao.value_or(QString()), quantidade(c.qtd), c.unidade.value_or(QString()),
                 ext::moneyWithoutSymbol(c.valorUnitario), ext::moneyWithoutSymbol(c.valorTotalBruto), false);
        descontoRow(page, c.descontoReais);
        // Each part is labelled with an equal share: a composition of two items prints "1/2"
        // before both descriptions.
        for (const auto &sabor : c.itens)
            spacedRow(page, QStringLiteral("    1/") + QString::number(c.itens.size()) + QStringLiteral(" ") + sabor.descricao.value_or(QString()),
                      std::nullopt, QString(), false, true);
        complementosRows(page, c.complementosItens(), c.qtd);
        observacaoRow(page, c.observacao);
        impressas.insert(id);
    }
    rule(page);
}

void ReceiptVendaTotais::build(ReceiptPage &page) const {
    auto row = [&](const QString &label, double value, bool bold = false) {
        spacedRow(page, label, std::nullopt, ext::moneyWithoutSymbol(value), bold);
    };
    // The subtotal is printed only when the net total of the items differs from the sale's total,
    // so a simple sale does not show the same amount twice.
    if (venda.valorTotalLiquidoItens != venda.valorTotal) row(QStringLiteral("Sub Total R$"), venda.valorTotalLiquidoItens);
    if (venda.delivery && venda.delivery->taxaEntrega && venda.delivery->taxaEntrega->valor > 0)
        row(QStringLiteral("Taxa de entrega R$"), venda.delivery->taxaEntrega->valor);
    // Service charges not selected on the sale are skipped, even when they carry an amount.
    for (const auto &taxa : venda.taxasServico)
        if (taxa.selecionada) row(taxa.nome, taxa.valorTotal);
    if (venda.descontoReais > 0) row(QStringLiteral("Desconto R$"), venda.descontoReais);
    row(QStringLiteral("TOTAL R$"), venda.valorTotalLiquido, true);
    space(page, 10);
    // Collected before drawing so that the heading row appears only when some payment is left to
    // list. The pointers refer to the sale's own list, which is not changed here.
    std::vector<const VendaFormaPagamentoDto *> formas;
    for (const auto &f : venda.pagamento.formasPagamento)
        if (!f.deletado() && f.valorVenda > 0) formas.push_back(&f);
    if (!formas.empty()) spacedRow(page, QStringLiteral("Forma pagamento"), std::nullopt, QStringLiteral("Valor pago"));
    for (const auto *f : formas)
        spacedRow(page, enumDescricao(f->formaPagamento),
                  f->bandeiraCartao ? std::optional<QString>(enumDescricao(*f->bandeiraCartao)) : std::nullopt,
                  ext::moneyWithoutSymbol(f->valorVenda));
    if (venda.valorTroco > 0) row(QStringLiteral("Troco R$"), venda.valorTroco);
}

// iFood is tested first and wins when a catalogue id is also present. An order with code 123 gives
// "iFood | Código 123", plus the schedule when it is a scheduled one. Any other origin gives an
// empty text.
QString EntregaCobrancaBloco::origem() const {
    QStringList parts;
    if (delivery.iFood) {
        parts << QStringLiteral("iFood") << QStringLiteral("Código ") + delivery.iFood->codigo;
        if (delivery.iFood->agendado.value_or(false)) parts << delivery.iFood->agendamentoDisplay();
    } else if (delivery.idCatalogoOnline) {
        parts << QStringLiteral("Catálogo Online") << QStringLiteral("Código ") + delivery.codigoCatalogoOnline.value_or(QString());
    }
    return parts.join(QStringLiteral(" | "));
}

void EntregaCobrancaBloco::build(ReceiptPage &page) const {
    auto line = [&](const QString &t) { left(page, t, 17); };
    // These three lines are drawn even when their text is empty; only what follows depends on
    // there being payment data.
    line(origem());
    line(delivery.tipoEntrega ? enumDescricao(*delivery.tipoEntrega) : QString());
    const auto &pg = delivery.pagamento;
    line(pg && pg->momentoCobranca ? enumDescricao(*pg->momentoCobranca) : QString());
    if (!pg) return;
    bool added = false;
    const auto forma = pg->formaPagamentoEntrega;
    // The payment method is named only when the order goes to an address and is charged on
    // delivery. The brand and change lines below do not depend on this.
    if (delivery.tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco &&
        pg->momentoCobranca == EnumDeliveryMomentoCobranca::cobrancaNaEntrega) {
        line(QStringLiteral("Pagamento em ") + (forma ? enumDescricao(*forma) : QString()));
        added = true;
    }
    if (forma == EnumDeliveryFormaPagamentoEntrega::cartao && pg->bandeiraCartao && !pg->bandeiraCartao->trimmed().isEmpty()) {
        line(QStringLiteral("Bandeira ") + *pg->bandeiraCartao);
        added = true;
    } else if (forma == EnumDeliveryFormaPagamentoEntrega::dinheiro && pg->troco > 0 && pagamento.valorTotalPago() == 0) {
        line(QStringLiteral("Troco para ") + ext::money(pg->troco));
        added = true;
    }
    // The gap closes the payment details, so it is left out when none of them was printed.
    if (added) space(page, 12);
}

void ReceiptComprovanteNaoFiscalVenda::body(ReceiptPage &page) const {
    titulo(page, QStringLiteral("VENDA ") + venda_.codigoVendaDisplay());
    atendimento(page, venda_);
    if (venda_.cliente) {
        ReceiptClienteBloco{*venda_.cliente, true}.build(page);
        // The rule belongs to the customer block here: without a customer, the table follows the
        // titles, which end in a rule of their own.
        rule(page);
    }
    ReceiptVendaPdfWidget{venda_}.build(page);
    ReceiptVendaTotais{venda_}.build(page);
}

QString ReceiptComprovanteNaoFiscalVenda::observacao() const {
    // The footer prints this after the date. Without a note the text starts with the two line
    // breaks.
    return venda_.observacao.value_or(QString()) + QStringLiteral("\n\nObrigado, volte sempre!");
}

// The name depends on the sale id alone, so printing the same sale again replaces its file. Sales
// without an id share one name.
QString ReceiptComprovanteNaoFiscalVenda::fileName() const {
    // The id may come from the cloud: only letters, digits and "-" reach the path.
    return QStringLiteral("/venda_n") + safeName(venda_.base.id.value_or(QString())) + QStringLiteral(".pdf");
}

void ReceiptConferencia::body(ReceiptPage &page) const {
    titulo(page, QStringLiteral("CONFERÊNCIA - VENDA ") + venda_.codigoVendaDisplay());
    atendimento(page, venda_);
    if (venda_.cliente) {
        // A pickup order needs no address. A sale without delivery data is not a pickup, so its
        // address is shown.
        const bool retirada = venda_.delivery && venda_.delivery->tipoEntrega == EnumDeliveryTipoEntrega::retiradaNoLocal;
        ReceiptClienteBloco{*venda_.cliente, !retirada}.build(page);
    }
    // Drawn with or without a customer, unlike in the proof of sale.
    rule(page);
    ReceiptVendaPdfWidget{venda_}.build(page);
    ReceiptVendaTotais{venda_}.build(page);
    rule(page);
    // The sale's payment goes along with the delivery because the change line depends on what was
    // already paid.
    if (venda_.delivery) EntregaCobrancaBloco{*venda_.delivery, venda_.pagamento}.build(page);
}

/*
 * Lays out and prints three receipts of one sale: the sale receipt, the bill and the cancellation.
 * Each build() writes the header block, its own body and the footer block into the shared receipt
 * object, then calls imprimir(). The sale receipt and the bill use the same helpers for the
 * attendance number, totals and note, and the bill adds a delivery section through entrega(). The
 * sale is only read, through the reference held by the base class.
 */
#include "app/shared/comprovante/documentos/comprovante_venda_nao_fiscal.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/blocos/comprovante_item_bloco.h"
#include "app/shared/comprovante/documentos/comprovante_linhas.h"
#include "app/shared/extensions/string_extensions.h"

using namespace comprovante_linhas;

IComprovante &ComprovanteVendaNaoFiscal::build() {
    IComprovante &c = comprovante();
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, false).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Venda")) + QStringLiteral(" ") + venda_.codigoVendaDisplay(),
           {.alignment = ComprovanteAlignment::center, .dobroAltura = fonteAumentada_});
    c.hr();
    numeroAtendimento(c, venda_);
    if (venda_.cliente) ComprovanteClienteBloco(c, *venda_.cliente).build();
    // Paper under 48 columns switches the item block to its compact form.
    ComprovanteItemBloco(c, venda_.itens, venda_.composicoes,
                         {.compacto = estreito(), .dobroAltura = fonteAumentada_, .exibirCabecalho = true})
        .build();
    c.hr();
    totais(c, venda_, QStringLiteral("TOTAL R$"));
    c.textLeftAndRight(QStringLiteral("Forma pagamento"), QStringLiteral("Valor Pago"));
    double pago = 0;
    for (const auto &forma : venda_.pagamento.formasPagamento) {
        // Deleted payments and those with no part in the sale itself are skipped, so they count
        // neither as lines nor towards the change.
        if (forma.valorVenda <= 0 || forma.deletado()) continue;
        c.textLeftAndRight(descricaoForma(forma), valor(forma.valorVenda));
        if (forma.bandeiraCartao) c.text(enumDescricao(*forma.bandeiraCartao));
        pago += forma.valorVenda;
    }
    // Change is worked out from the printed payments: 100.00 paid for a sale of 87.50 gives 12.50.
    // Rounding first keeps a floating-point remainder from printing a change line.
    const double troco = ext::toRound(pago - venda_.valorTotal, 2);
    if (troco > 0) c.textLeftAndRight(QStringLiteral("TROCO R$"), valor(troco));
    notaFiscal(c, nota_);
    ComprovanteRodapeBloco(c, false, venda_.observacao.value_or(QString()), fonteAumentada_).build();
    imprimir();
    return c;
}

// Unlike the sale receipt, this one prints payments only if something has been paid, and takes the
// change from the sale's valorTroco.
IComprovante &ComprovanteConferencia::build() {
    IComprovante &c = comprovante();
    // Asked once and kept, because isPAFNFCe() runs a callback: the title, the item filter and the
    // block options must all follow the same answer. Without a callback the answer is false.
    const bool paf = isPAFNFCe();
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, true).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Conferência")) + QStringLiteral(" - ") + maiusculo(QStringLiteral("Venda")) +
               QStringLiteral(" ") + venda_.codigoVendaDisplay(),
           centro);
    c.hr();
    numeroAtendimento(c, venda_);
    if (venda_.isAtendimento()) {
        c.text(paf ? venda_.tituloVendaPAFDisplay() : venda_.tituloVendaDisplay(), centro);
        c.hr();
    }
    clienteNomeado(c, venda_, true);
    // The printed copy marks cancelled lines; the sale keeps its descriptions.
    std::vector<VendaItemDto> itens;
    // Active items always pass. Cancelled ones are dropped, except in PAF mode, where a copy with
    // " (CANCELADO)" after its description goes in at the same position.
    for (const auto &item : venda_.itens) {
        if (!item.cancelado) itens.push_back(item);
        else if (paf) {
            VendaItemDto copia = item;
            copia.descricao = copia.descricao.value_or(QString()) + QStringLiteral(" (CANCELADO)");
            itens.push_back(copia);
        }
    }
    // Takes the filtered list, not the sale's own items. incluirCancelados follows the same flag
    // as the filter above, so the two have to change together.
    ComprovanteItemBloco(c, itens, venda_.composicoes,
                         {.compacto = estreito(),
                          .dobroAltura = fonteAumentada_,
                          .exibirCabecalho = true,
                          .incluirCancelados = paf,
                          .separarItens = true})
        .build();
    c.hr();
    totais(c, venda_, QStringLiteral("TOTAL"));
    if (venda_.pagamento.valorTotalPago() > 0) {
        c.line();
        c.textLeftAndRight(QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"));
        for (const auto &forma : venda_.pagamento.formasPagamento)
            c.textLeftAndRight(descricaoForma(forma), valor(forma.valor));
        if (venda_.valorTroco > 0) c.textLeftAndRight(QStringLiteral("Troco"), valor(venda_.valorTroco));
    }
    if (venda_.isDelivery()) entrega(c);
    notaFiscal(c, nota_);
    ComprovanteRodapeBloco(c, false, venda_.observacao.value_or(QString()), fonteAumentada_).build();
    imprimir();
    return c;
}

// Writes the delivery details, then at most one kind of payment hint for the courier: the card
// brand or the cash change.
void ComprovanteConferencia::entrega(IComprovante &c) {
    c.hr();
    ComprovanteInfoEntregaBloco(c, venda_).build();
    // Tests each optional level in turn, so the references and the value taken below exist. The
    // delivery block above is printed either way.
    if (!venda_.delivery || !venda_.delivery->pagamento || !venda_.delivery->pagamento->formaPagamentoEntrega) return;
    const VendaDelivery &d = *venda_.delivery;
    const VendaDeliveryPagamento &p = *d.pagamento;
    const auto forma = *p.formaPagamentoEntrega;
    if (d.tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco &&
        p.momentoCobranca == EnumDeliveryMomentoCobranca::cobrancaNaEntrega)
        c.text(QStringLiteral("Pagamento em ") + enumDescricao(forma).toLower());
    // A card without a brand goes on to the next test, which asks for cash, and so prints nothing
    // more.
    if (forma == EnumDeliveryFormaPagamentoEntrega::cartao && p.bandeiraCartao && !ext::isNullOrWhiteSpace(*p.bandeiraCartao)) {
        c.text(QStringLiteral("Bandeira ") + *p.bandeiraCartao);
        return;
    }
    // Here p.troco is the amount the customer will hand over, not the change. For a sale of 63.50
    // and a troco of 100.00, the courier is told to bring 36.50. Once any payment is recorded,
    // both lines are left out.
    if (forma == EnumDeliveryFormaPagamentoEntrega::dinheiro && p.troco > 0 && venda_.pagamento.valorTotalPago() == 0) {
        c.text(QStringLiteral("Troco para ") + ext::money(p.troco));
        c.text(QStringLiteral("Levar ") + ext::money(ext::toRound(p.troco - venda_.valorTotal, 2)) + QStringLiteral(" de troco"));
    }
}

IComprovante &ComprovanteCancelamento::build() {
    IComprovante &c = comprovante();
    ComprovanteCabecalhoBloco(c, dadosEmpresa_, logoHabilitada_, false).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Cancelamento")), centro);
    c.hr();
    if (venda_.cliente) ComprovanteClienteBloco(c, *venda_.cliente).build();
    c.textLeftAndRight(QStringLiteral("Código da venda: "), venda_.codigoVendaDisplay());
    // Needs both the sale's note id and the note itself. Number 123 of series 1 prints as "123-1".
    if (venda_.idNotaFiscal && nota_)
        c.textLeftAndRight(QStringLiteral("Número-Série da NFC-e"),
                           QString::number(nota_->numero) + QStringLiteral("-") + QString::number(nota_->serie));
    c.textLeftAndRight(QStringLiteral("Cancelamento - TOTAL R$"), valor(venda_.valorTotal));
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

/*
 * Builds the in-memory data shared by the receipt tests: a fixed company, and a sale of any number
 * of items whose totals and payments agree with each other. Both functions return new values, so a
 * test can change its copy freely before handing it to a receipt.
 */
#pragma once

// A company and sales for the PDF receipt tests and benchmark.
#include "app/shared/reports/pdf/receipt/receipt_venda.h"
#include "tests/venda/venda_fixture.h"

namespace receipt_samples {

inline DadosEmpresaDto empresa() {
    DadosEmpresaDto e;
    e.razaoSocial = QStringLiteral("Mercado Aurora Ltda");
    e.nome = QStringLiteral("Mercado Aurora");
    e.cpfCnpj = QStringLiteral("12.345.678/0001-95");
    e.inscricaoEstadual = QStringLiteral("9012345678");
    e.fone = QStringLiteral("(41) 3222-1111");
    e.endereco.logradouro = QStringLiteral("Rua XV de Novembro");
    e.endereco.numero = QStringLiteral("1000");
    e.endereco.bairro = QStringLiteral("Centro");
    return e;
}

// A sale of n distinct items, paid in cash and by card, with one deleted payment.
inline VendaDto venda(int itens) {
    std::vector<VendaItemDto> lista;
    double total = 0;
    for (int i = 0; i < itens; ++i) {
        // The number is padded to three digits, so item 7 becomes i007 and a sale of 200 ends with
        // i199, which a test looks for in the PDF.
        auto item = fixture::item(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0')), 2.5 + i, 2);
        item.valorTotalBruto = item.valorUnitario * item.qtd;
        item.valorTotalLiquido = item.valorTotalBruto;
        total += item.valorTotalBruto;
        lista.push_back(item);
    }
    VendaDto v = fixture::venda(lista);
    v.valorTotalLiquidoItens = v.valorTotal = v.valorTotalLiquido = total;
    // Cash covers all but 10 and the card the rest: for a total of 100 that is 90 and 10, which is
    // why the change is 0.
    auto dinheiro = fixture::forma("p1", EnumFormaPagamento::dinheiro, total - 10);
    dinheiro.valorVenda = total - 10;
    auto cartao = fixture::forma("p2", EnumFormaPagamento::cartaoCredito, 10);
    cartao.valorVenda = 10;
    // Marked as deleted and left out of the total; its odd amount is easy to spot if a receipt
    // lists it by mistake.
    auto apagada = fixture::forma("p3", EnumFormaPagamento::pix, 12345.67);
    apagada.valorVenda = 12345.67;
    apagada.base.dataHoraDeletado = QDateTime::currentDateTime();
    v.pagamento.formasPagamento = {dinheiro, cartao, apagada};
    v.valorTroco = 0;
    return v;
}

}  // namespace receipt_samples

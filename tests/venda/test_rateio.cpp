/*
 * Checks how a sale's amounts are divided: discount, delivery fee and service fee over the items,
 * then the payments over older receivables and the sale itself. The split tests build a sale from
 * net prices, turn it into a store, set the discount and read the shares from toDto. Shares are
 * compared as whole cents, and the sum has to match exactly. The payment tests must call
 * calcularValorFormasPagamentoOperacao before they read how a payment was divided.
 */
#include "tests/venda/venda_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using fixture::centavos;

// Each amount becomes the unit price of one item, with its index as id, so shares can be matched
// to items by position.
VendaDto vendaDeItens(const std::vector<double> &liquidos) {
    std::vector<VendaItemDto> itens;
    for (size_t i = 0; i < liquidos.size(); ++i)
        itens.push_back(fixture::item(QString::number(i), liquidos[i]));
    return fixture::venda(std::move(itens));
}

// Adds integer cents, so no binary error builds up over many items. Cancelled items are skipped
// and an empty share counts as 0; campo selects which of the three shares to add.
qint64 soma(const VendaDto &d, std::optional<double> VendaItemDto::*campo) {
    qint64 s = 0;
    for (const auto &i : d.itens)
        if (!i.cancelado) s += centavos((i.*campo).value_or(0));
    return s;
}

// Every split of a saved sale adds up to the sale's amount, to the cent.
void conferirRateios(const VendaDto &d, double taxaEntrega) {
    EXPECT_EQ(soma(d, &VendaItemDto::descontoReaisOperacao), centavos(d.descontoReais));
    EXPECT_EQ(soma(d, &VendaItemDto::taxaEntregaReaisOperacao), centavos(taxaEntrega));
    EXPECT_EQ(soma(d, &VendaItemDto::taxaServicoReaisOperacao), centavos(d.valorTotalTaxasServico.value_or(0)));
    for (const auto &i : d.itens) {
        // A correct sum could still hide a negative share, for example when too many surplus cents
        // are taken from one item.
        EXPECT_GE(i.descontoReaisOperacao.value_or(0), 0);
        EXPECT_GE(i.taxaEntregaReaisOperacao.value_or(0), 0);
        EXPECT_GE(i.taxaServicoReaisOperacao.value_or(0), 0);
    }
}

struct CasoDesconto {
    const char *nome;
    std::vector<double> itens;
    double descontoReais;
    std::vector<double> esperado;  // shares per item, empty: only the sum is checked
};

// Shares are rounded one by one and the difference is settled afterwards. 10.00 over three equal
// items gives 3 × 3.33 = 9.99, and the first takes the missing cent. 0.02 gives 3 × 0.01, and the
// first gives one back. With 5, 20 and 5 the shares of 0.10 round to 0.02, 0.07 and 0.02, so the
// largest item drops to 0.06.
TEST(RateioDesconto, TabelaDeCasos) {
    const CasoDesconto casos[] = {
        {"tres iguais, 10,00", {10, 10, 10}, 10.00, {3.34, 3.33, 3.33}},
        {"um centavo em tres itens", {10, 10, 10}, 0.01, {0.01, 0, 0}},
        {"dois centavos em tres itens", {10, 10, 10}, 0.02, {0, 0.01, 0.01}},
        {"centavo a mais sai do maior item", {5, 20, 5}, 0.10, {0.02, 0.06, 0.02}},
        {"sem diferenca", {20, 10}, 3.00, {2.00, 1.00}},
        {"desconto total", {10, 10, 10}, 30.00, {10, 10, 10}},
        {"um centavo em sete itens", {1.43, 1.43, 1.43, 1.43, 1.43, 1.43, 1.43}, 0.01, {}},
        {"centavos de sobra", {0.07, 0.07, 0.07, 0.07, 0.07, 0.07}, 0.03, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto venda = VendaStoreFactory::fromDto(vendaDeItens(c.itens));
        venda->preco.setDescontoReaisTotal(c.descontoReais);
        VendaDto d = venda->toDto();
        EXPECT_EQ(centavos(d.descontoReais), centavos(c.descontoReais));
        conferirRateios(d, 0);
        for (size_t i = 0; i < c.esperado.size(); ++i)
            EXPECT_EQ(centavos(*d.itens[i].descontoReaisOperacao), centavos(c.esperado[i])) << i;
    }
}

TEST(RateioDesconto, PequenosDescontosEAcrescimosSobreMuitosItens) {
    // The fixed seed repeats the same draws on a given standard library; adding or moving a draw
    // changes every later round.
    std::mt19937 gerador(7);
    std::uniform_int_distribution<int> preco(1, 5000);
    std::uniform_int_distribution<int> pequeno(1, 25);
    // At least two items, because the one at index 1 gets cancelled and another must remain to
    // carry the shares.
    std::uniform_int_distribution<int> quantos(2, 60);
    for (int rodada = 0; rodada < 300; ++rodada) {
        std::vector<double> liquidos;
        const int n = quantos(gerador);
        for (int i = 0; i < n; ++i) liquidos.push_back(preco(gerador) / 100.0);
        VendaDto dto = vendaDeItens(liquidos);
        dto.itens[1].cancelado = true;  // a cancelled item takes part in nothing
        dto.tipoVenda = EnumTipoVenda::delivery;
        VendaDelivery delivery;
        const double taxa = pequeno(gerador) / 100.0;
        delivery.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), taxa};
        dto.delivery = delivery;
        VendaTaxaServicoDto servico;
        servico.tipo = EnumTipoTaxaServico::percentual;
        servico.valor = 10;
        servico.selecionada = true;
        dto.taxasServico.push_back(servico);
        auto venda = VendaStoreFactory::fromDto(dto);
        const double base = venda->preco.baseCalculoDesconto();
        const double desconto = std::min(base, pequeno(gerador) / 100.0);
        venda->preco.setDescontoReaisTotal(desconto);
        SCOPED_TRACE(rodada);
        // Declared outside the macro: ASSERT_NO_THROW puts its statement in a block of its own, so
        // a variable declared there would be out of reach below.
        std::optional<VendaDto> d;
        ASSERT_NO_THROW(d = venda->toDto());
        conferirRateios(*d, taxa);
    }
}

TEST(RateioDesconto, VendaSemItensComDescontoFalha) {
    VendaDto dto = vendaDeItens({});
    dto.tipoVenda = EnumTipoVenda::delivery;
    VendaDelivery delivery;
    // The fee of 5 gives the sale a base, so setting a discount of 1 works although there are no
    // items. The failure comes later, in toDto, where no item can take a share.
    delivery.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), 5};
    dto.delivery = delivery;
    auto venda = VendaStoreFactory::fromDto(dto);
    venda->preco.setDescontoReaisTotal(1);
    try {
        venda->toDto();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível aplicar o desconto da venda nos itens da venda."));
    }
}

struct CasoTaxa {
    const char *nome;
    std::vector<double> itens;
    double taxa;
    std::vector<double> esperado;
};

// The fee follows the same pattern: 5.00 over 20 and 10 rounds to 3.33 + 1.67 with nothing left to
// settle. For 0.03 over six items each exact share is 0.005; rounded up they would make 0.06,
// three cents too many.
TEST(RateioTaxaEntrega, TabelaDeCasos) {
    const CasoTaxa casos[] = {
        {"sem diferenca", {20, 10}, 5.00, {3.33, 1.67}},
        {"dez centavos em tres itens", {10, 10, 10}, 0.10, {0.04, 0.03, 0.03}},
        {"um centavo", {10, 10, 10}, 0.01, {0.01, 0, 0}},
        {"arredondado para cima em todos", {10, 10, 10, 10, 10, 10}, 0.03, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        VendaDto dto = vendaDeItens(c.itens);
        dto.tipoVenda = EnumTipoVenda::delivery;
        VendaDelivery delivery;
        delivery.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), c.taxa};
        dto.delivery = delivery;
        VendaDto d = VendaStoreFactory::fromDto(dto)->toDto();
        conferirRateios(d, c.taxa);
        for (size_t i = 0; i < c.esperado.size(); ++i)
            EXPECT_EQ(centavos(*d.itens[i].taxaEntregaReaisOperacao), centavos(c.esperado[i])) << i;
    }
}

TEST(RateioItem, ParcelasDeUmaLinha) {
    auto venda = VendaStoreFactory::fromDto(vendaDeItens({33.33, 66.67}));
    venda->preco.setDescontoReaisTotal(10);
    // A single line can be converted with the sale as its source of totals: 10% of 33.33 gives
    // 3.33, and 30.00 remains. Without fees the shares are 0, not empty.
    const auto d = venda->itens.value()[0]->toDto(*venda);
    EXPECT_DOUBLE_EQ(*d.descontoReaisOperacao, 3.33);
    EXPECT_DOUBLE_EQ(*d.taxaEntregaReaisOperacao, 0);
    EXPECT_DOUBLE_EQ(*d.taxaServicoReaisOperacao, 0);
    EXPECT_DOUBLE_EQ(d.valorTotalOperacao, 30);

    // An item worth 0 in a sale worth 0 would make the ratio 0 / 0; the shares must still be plain
    // zeros.
    auto zerada = VendaStoreFactory::fromDto(vendaDeItens({0}));
    const auto z = zerada->itens.value()[0]->toDto(*zerada);
    EXPECT_DOUBLE_EQ(*z.descontoReaisOperacao, 0);
    EXPECT_DOUBLE_EQ(z.valorTotalOperacao, 0);
}

// ---- payment split ---------------------------------------------------------

TEST(FormasPagamentoOperacao, DinheiroComTroco) {
    VendaDto dto = vendaDeItens({42});
    dto.pagamento.formasPagamento.push_back(fixture::forma(QStringLiteral("f1"), EnumFormaPagamento::dinheiro, 50));
    auto venda = VendaStoreFactory::fromDto(dto);
    // The cash line keeps the full 50 handed over as its part for the sale. The change of 8 is
    // held apart, and only 42 counts as settled.
    venda->calcularValorFormasPagamentoOperacao();
    const auto formas = venda->pagamento.value()->formasPagamentos();
    EXPECT_DOUBLE_EQ(formas[0]->valorVenda.value(), 50);
    EXPECT_DOUBLE_EQ(formas[0]->valorRecebimento.value(), 0);
    EXPECT_DOUBLE_EQ(venda->valorTroco(), 8);
    EXPECT_DOUBLE_EQ(venda->valorRestante(), 0);
    EXPECT_DOUBLE_EQ(venda->valorLiquidado(), 42);
}

TEST(FormasPagamentoOperacao, RecebimentoPrimeiroDepoisAVenda) {
    VendaDto dto = vendaDeItens({20});
    dto.recebimentosPagamentos.push_back(
        fixture::recebimento(QStringLiteral("r1"), 30, QDateTime(QDate(2026, 11, 1), QTime(0, 0))));
    // Cash comes before the card in the list; the card is handed out first.
    dto.pagamento.formasPagamento.push_back(fixture::forma(QStringLiteral("f1"), EnumFormaPagamento::dinheiro, 30));
    dto.pagamento.formasPagamento.push_back(fixture::forma(QStringLiteral("f2"), EnumFormaPagamento::cartaoCredito, 25));
    auto venda = VendaStoreFactory::fromDto(dto);
    // The receivable of 30 is served before the sale. The card puts its 25 there, cash adds the
    // missing 5, and the other 25 in cash covers the 20 with 5 in change. Cash first would leave
    // the card paying 25 for a sale of 20.
    venda->calcularValorFormasPagamentoOperacao();
    const auto formas = venda->pagamento.value()->formasPagamentos();
    const auto &dinheiro = formas[0];
    const auto &cartao = formas[1];
    EXPECT_DOUBLE_EQ(cartao->valorRecebimento.value(), 25);
    EXPECT_DOUBLE_EQ(cartao->valorVenda.value(), 0);
    EXPECT_DOUBLE_EQ(dinheiro->valorRecebimento.value(), 5);
    EXPECT_DOUBLE_EQ(dinheiro->valorVenda.value(), 25);
    EXPECT_DOUBLE_EQ(venda->recebimentos.value()->front()->valorLiquidado(), 30);
    EXPECT_DOUBLE_EQ(venda->valorLiquidado(), 20);
    EXPECT_DOUBLE_EQ(venda->valorTroco(), 5);
}

TEST(FormasPagamentoOperacao, SoRecebimentosOUltimoLevaOResto) {
    VendaDto dto = vendaDeItens({});
    dto.recebimentosPagamentos.push_back(
        fixture::recebimento(QStringLiteral("antigo"), 10, QDateTime(QDate(2026, 10, 1), QTime(0, 0))));
    dto.recebimentosPagamentos.push_back(
        fixture::recebimento(QStringLiteral("recente"), 10, QDateTime(QDate(2026, 11, 1), QTime(0, 0))));
    dto.pagamento.formasPagamento.push_back(fixture::forma(QStringLiteral("f1"), EnumFormaPagamento::pix, 25));
    auto venda = VendaStoreFactory::fromDto(dto);
    // With no items, the 25 goes to receivables worth 20. The payment line still records all 25 as
    // received, while each receivable is settled for just its own 10.
    venda->calcularValorFormasPagamentoOperacao();
    const auto forma = venda->pagamento.value()->formasPagamentos()[0];
    EXPECT_DOUBLE_EQ(forma->valorRecebimento.value(), 25);
    EXPECT_DOUBLE_EQ(forma->valorVenda.value(), 0);
    const auto rec = *venda->recebimentos.value();
    EXPECT_DOUBLE_EQ(rec[1]->valorLiquidado(), 10);  // the most recent is settled first
    EXPECT_DOUBLE_EQ(rec[0]->valorLiquidado(), 10);
}

TEST(FormasPagamentoOperacao, LinhasRemovidasNaoPagamNada) {
    VendaDto dto = vendaDeItens({40});
    auto removida = fixture::forma(QStringLiteral("f0"), EnumFormaPagamento::dinheiro, 100);
    removida.base.dataHoraCriado = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    removida.base.dataHoraDeletado = QDateTime(QDate(2026, 12, 1), QTime(9, 5));
    // Set by hand so that a recalculation which wrongly touched the deleted line would show up as
    // a value other than 100.
    removida.valorVenda = 100;
    dto.pagamento.formasPagamento.push_back(removida);
    dto.pagamento.formasPagamento.push_back(fixture::forma(QStringLiteral("f1"), EnumFormaPagamento::crediario, 40));
    EXPECT_DOUBLE_EQ(dto.pagamento.valorTotalPago(), 40);
    auto venda = VendaStoreFactory::fromDto(dto);
    EXPECT_DOUBLE_EQ(venda->valorPago(), 40);
    venda->calcularValorFormasPagamentoOperacao();
    const auto todas = venda->pagamento.value()->getPagamentos();
    EXPECT_DOUBLE_EQ(todas[0]->valorVenda.value(), 100);  // untouched: it no longer exists
    EXPECT_DOUBLE_EQ(todas[1]->valorVenda.value(), 40);
    // Store credit is paid later: it settles nothing now.
    EXPECT_DOUBLE_EQ(venda->valorLiquidado(), 0);
}

}  // namespace

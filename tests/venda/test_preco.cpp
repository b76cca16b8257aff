/*
 * Checks the price arithmetic, from bare rounding up to whole sale lines and products sold in
 * parts. Two stub owners hand plain numbers to PrecoItem and PrecoVenda through the owner
 * interfaces; later tests send the same arithmetic through stores that factories build from DTOs.
 * Amounts are expected to the cent, while a discount typed in money is kept on the owner as a
 * percentage and turned back into money on reading. A zero base, a missing unit or a non-finite
 * number must end in AppException.
 */
#include "tests/venda/venda_fixture.h"

#include "app/modules/produto/dtos/produto_dto.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Stub line with fixed inputs: unitario and complementos are per unit, desconto is a percentage.
// The constructor is needed because a type with virtual functions is not an aggregate and cannot
// take a plain braced list.
struct DonoItem : IPrecoItemOwner {
    double unitario, qtd, complementos, desconto;
    DonoItem(double u, double q, double c, double d) : unitario(u), qtd(q), complementos(c), desconto(d) {}
    double precoValorUnitario() const override { return unitario; }
    double precoQtd() const override { return qtd; }
    double precoValorComplementosProdutoUnitario() const override { return complementos; }
    double precoDescontoPercentual() const override { return desconto; }
};

// Stub sale. The percentage is the value PrecoVenda writes back, so reading percentual shows how a
// discount typed in money was stored.
struct DonoVenda : IPrecoVendaOwner {
    double liquidoItens = 0, taxas = 0, brutoItens = 0, complementos = 0, percentual = 0;
    double valorTotalLiquidoItens() const override { return liquidoItens; }
    double valorTotalTaxas() const override { return taxas; }
    double valorTotalBrutoItens() const override { return brutoItens; }
    double valorTotalComplementosItens() const override { return complementos; }
    double precoDescontoPercentual() const override { return percentual; }
    void precoSetDescontoPercentual(double p) override { percentual = p; }
};

struct CasoItem {
    double unitario, qtd, complementos, desconto;
    double bruto, acrescimos, base, descontoReais, liquido;
};

// The rows force rounding: 7.99 × 0.333 = 2.66067 gives 2.66, 10% of 11.49 = 1.149 gives 1.15, and
// 3.5% of 49.75 = 1.74125 gives 1.74. Half a cent goes up: 50% of 0.01 is 0.005, so the discount
// becomes 0.01 and the line costs nothing.
TEST(PrecoItem, TabelaDeCasos) {
    const CasoItem casos[] = {
        {10.00, 3, 1.50, 10, 30.00, 4.50, 34.50, 3.45, 31.05},
        {3.33, 3, 0.50, 10, 9.99, 1.50, 11.49, 1.15, 10.34},
        {10.00, 1, 0, 0, 10.00, 0, 10.00, 0, 10.00},
        {7.99, 0.333, 0, 0, 2.66, 0, 2.66, 0, 2.66},
        {0.01, 1, 0, 50, 0.01, 0, 0.01, 0.01, 0},
        {19.90, 2.5, 0, 3.5, 49.75, 0, 49.75, 1.74, 48.01},
    };
    for (const auto &c : casos) {
        DonoItem dono(c.unitario, c.qtd, c.complementos, c.desconto);
        PrecoItem p(dono);
        SCOPED_TRACE(c.unitario);
        EXPECT_DOUBLE_EQ(p.valorTotalBruto(), c.bruto);
        EXPECT_DOUBLE_EQ(p.valorTotalAcrescimos(), c.acrescimos);
        EXPECT_DOUBLE_EQ(p.baseCalculoDesconto(), c.base);
        EXPECT_DOUBLE_EQ(p.descontoReaisTotal(), c.descontoReais);
        // A net amount reached by subtraction can carry a tiny binary residue. EXPECT_DOUBLE_EQ
        // allows four units in the last place, next to nothing around an expected 0, so whole
        // cents are compared.
        EXPECT_EQ(fixture::centavos(p.valorTotalLiquido()), fixture::centavos(c.liquido));
    }
}

TEST(PrecoVenda, DescontoSobreItensETaxas) {
    DonoVenda dono;
    dono.liquidoItens = 100;
    dono.taxas = 10;
    dono.percentual = 5;
    PrecoVenda p(dono);
    EXPECT_DOUBLE_EQ(p.baseCalculoDesconto(), 110);
    EXPECT_DOUBLE_EQ(p.descontoReaisTotal(), 5.50);
    EXPECT_DOUBLE_EQ(p.valorTotalLiquido(), 104.50);

    // Cleared first, so that the 5 read below must come from the setter: 5.50 / 110 × 100.
    dono.percentual = 0;
    p.setDescontoReaisTotal(5.50);
    EXPECT_DOUBLE_EQ(dono.percentual, 5);
    EXPECT_DOUBLE_EQ(p.descontoReaisTotal(), 5.50);

    // A change made directly on the owner must show at once: p works from the owner's current
    // percentage, not from the 5.50 typed before.
    dono.percentual = 0;
    EXPECT_DOUBLE_EQ(p.descontoReaisTotal(), 0);
    EXPECT_DOUBLE_EQ(p.valorTotalLiquido(), p.baseCalculoDesconto());
}

TEST(PrecoVenda, DescontoEmReaisVoltaAoValorDigitado) {
    // The percent keeps 5 decimals: the money typed comes back to the cent.
    const double bases[] = {33.33, 99.99, 1234.56, 7.01, 0.30};
    const double descontos[] = {0.01, 1.00, 3.33, 7.00, 0.29};
    // The hardest pair is a small discount on a large base: 0.01 on 1234.56 is stored as 0.00081%.
    // With two decimals it would become 0 and the cent would be lost.
    for (double b : bases)
        for (double d : descontos) {
            if (d > b) continue;
            DonoVenda dono;
            dono.liquidoItens = b;
            PrecoVenda p(dono);
            p.setDescontoReaisTotal(d);
            EXPECT_EQ(fixture::centavos(p.descontoReaisTotal()), fixture::centavos(d)) << b << " " << d;
        }
}

TEST(PrecoVenda, DescontoEmReaisSobreBaseZeradaFalhaSemMudarOPercentual) {
    DonoVenda dono;
    dono.percentual = 3;
    PrecoVenda p(dono);
    // Items and fees are both 0 here, so no percentage can express the amount. The setter has to
    // fail before it writes to the owner, or the 3 would be gone.
    EXPECT_THROW(p.setDescontoReaisTotal(1), AppException);
    EXPECT_DOUBLE_EQ(dono.percentual, 3);
}

TEST(PrecoVenda, MaximoMedidoAntesDosDescontosDosItens) {
    DonoVenda dono;
    dono.brutoItens = 200;
    dono.complementos = 0;
    dono.liquidoItens = 180;
    PrecoVenda p(dono);
    // 10% of the gross 200 is 20.00; measured on the 180 left after the items' own discounts it
    // would be 18.00.
    EXPECT_DOUBLE_EQ(p.valorMaximoDescontoReais(10), 20.00);
}

TEST(PrecoUtils, Conversoes) {
    EXPECT_DOUBLE_EQ(PrecoUtils::calcularDescontoReais(34.50, 10), 3.45);
    EXPECT_DOUBLE_EQ(PrecoUtils::calcularDescontoPercentual(110, 5.5), 5);
    EXPECT_DOUBLE_EQ(PrecoUtils::calcularDescontoPercentual(3, 1), 33.33333);
    EXPECT_THROW(PrecoUtils::calcularDescontoPercentual(0, 1), AppException);
}

TEST(VendaItemStore, ValoresDaLinha) {
    // The arguments are id, unit price, quantity and discount percentage. With the add-on the line
    // repeats the second row of the PrecoItem table: 9.99 + 1.50 = 11.49, less 1.15, leaves 10.34.
    auto dto = fixture::item(QStringLiteral("a"), 3.33, 3, 10);
    VendaItemComplementoItemDto c;
    c.descricao = QStringLiteral("Queijo");
    c.preco = 0.5;
    dto.vendaItemComplementoItems.push_back(c);
    auto item = VendaItemStoreFactory::fromDto(dto);
    EXPECT_DOUBLE_EQ(item->valorTotalBruto(), 9.99);
    EXPECT_DOUBLE_EQ(item->valorComplementosTotal(), 1.50);
    EXPECT_DOUBLE_EQ(item->descontoReais(), 1.15);
    EXPECT_EQ(fixture::centavos(item->valorTotalLiquido()), 1034);

    auto comissao = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("b"), 10.05));
    comissao->setComissaoPercentual(2.5);
    EXPECT_DOUBLE_EQ(comissao->comissaoReais(), 0.25);
}

TEST(VendaItemStore, TextoDosComplementos) {
    auto dto = fixture::item(QStringLiteral("a"), 10, 2);
    VendaItemComplementoItemDto a, b, c;
    a.descricao = QStringLiteral("A");
    a.preco = 3;
    b.descricao = QStringLiteral("B");
    b.preco = 0;
    c.descricao = QStringLiteral("C");
    c.preco = 1;
    // The timestamp in the third field marks C as deleted. If C still counted, the value per unit
    // below would be 4 instead of 3.
    c.base = BaseDtoFields{QStringLiteral("c"), std::nullopt, QDateTime::currentDateTime(), std::nullopt};
    dto.vendaItemComplementoItems = {a, b, c};
    auto item = VendaItemStoreFactory::fromDto(dto);
    // The text shows an add-on's amount for the whole line, 3 × 2 = 6, while
    // valorComplementosProdutoUnitario stays per unit. B is free and appears by name alone.
    EXPECT_EQ(item->itensComplementosComValoresCalculadosDisplay(), QStringLiteral("*A ") + money(6) + QStringLiteral(", *B"));
    // The deleted add-on counts nowhere; unselecting one drops it from values.
    EXPECT_DOUBLE_EQ(item->valorComplementosProdutoUnitario(), 3);
    item->complementoItensAll().front()->setSelecionado(false);
    EXPECT_DOUBLE_EQ(item->valorComplementosProdutoUnitario(), 0);
    EXPECT_EQ(item->itensComplementosComValoresCalculadosDisplay(), QStringLiteral("*B"));
}

TEST(VendaItemStore, DescontoNaoInformadoCarregaZerado) {
    auto dto = fixture::item(QStringLiteral("a"), 10, 1, 10);
    // Without this flag the loaded discount is dropped: the 10 passed above becomes 0. Saving
    // again writes the flag as true with a discount of 0, so the record does not return as it
    // came.
    dto.informadoDescontoPercentualOuReais = std::nullopt;
    auto item = VendaItemStoreFactory::fromDto(dto);
    EXPECT_DOUBLE_EQ(item->descontoPercentual.value(), 0);
    const auto volta = item->toDto(RateioVenda{});
    EXPECT_EQ(volta.informadoDescontoPercentualOuReais, true);
    EXPECT_DOUBLE_EQ(volta.descontoPercentual, 0);
    EXPECT_DOUBLE_EQ(item->setQtd(std::nullopt), 0);
}

TEST(VendaItemStore, RegistroSemProdutoFalha) {
    auto dto = fixture::item(QStringLiteral("a"), 10);
    dto.unidade = std::nullopt;
    EXPECT_THROW(VendaItemStoreFactory::fromDto(dto), AppException);
}

TEST(VendaItemComposicaoStore, SomaDosSabores) {
    auto comp = std::make_shared<VendaItemComposicaoStore>();
    auto a = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("a"), 40, 0.5), comp);
    auto b = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("b"), 50, 0.5), comp);
    EXPECT_DOUBLE_EQ(comp->valorUnitario(), 45);
    EXPECT_DOUBLE_EQ(comp->preco.valorTotalBruto(), 45);
    a->descontoPercentual = 10;
    // The parts' quantities are the weights: 0.5 × 10 + 0.5 × 0 = 5. Weighting by money would give
    // 2.00 off 45.00, or 4.44%.
    EXPECT_DOUBLE_EQ(comp->descontoPercentual(), 5);
    EXPECT_TRUE(comp->temDesconto());
    comp->setDescontoPercentual(15);
    EXPECT_DOUBLE_EQ(a->descontoPercentual.value(), 15);
    EXPECT_DOUBLE_EQ(b->descontoPercentual.value(), 15);
    EXPECT_DOUBLE_EQ(comp->descontoReais(), a->descontoReais() + b->descontoReais());
    b->cancelado = true;
    EXPECT_FALSE(comp->cancelado());
    a->cancelado = true;
    EXPECT_TRUE(comp->cancelado());
}

TEST(VendaItemComposicaoStore, PercentualPonderadoEComplementosDoPrimeiroSabor) {
    auto comp = std::make_shared<VendaItemComposicaoStore>();
    auto a = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("a"), 40, 0.34, 10), comp);
    auto b = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("b"), 40, 0.33, 10), comp);
    auto c = VendaItemStoreFactory::fromDto(fixture::item(QStringLiteral("c"), 40, 0.33, 10), comp);
    EXPECT_DOUBLE_EQ(comp->descontoPercentual(), 10);

    auto extra = [](double preco) {
        VendaItemComplementoItemDto d;
        d.descricao = QStringLiteral("Borda");
        d.preco = preco;
        return VendaItemComplementoItemStoreFactory::fromDto(d);
    };
    // A newly made composite charges the add-ons of its first flavour only, so the 5 on b is
    // ignored and two units cost 3 × 2 = 6. Switched to normal, it adds up the flavours instead, 3
    // + 5 = 8. The flavours' fractions do not scale these prices.
    a->setComplementoItens({extra(3)});
    b->setComplementoItens({extra(5)});
    comp->qtd = 2;
    EXPECT_DOUBLE_EQ(comp->valorComplementosProdutoUnitario(), 3);
    EXPECT_DOUBLE_EQ(comp->valorComplementosTotal(), 6);
    comp->tipoProdutoComposicao = EnumTipoProdutoComposicao::normal;
    EXPECT_DOUBLE_EQ(comp->valorComplementosProdutoUnitario(), 8);
}

}  // namespace


namespace {

TEST(VendaItemStoreFactory, NovoDeUmProduto) {
    ProdutoDto p;
    p.fields.id = QStringLiteral("p1");
    p.descricao = QStringLiteral("Refrigerante");
    p.prodUnidade.descricao = QStringLiteral("UN");
    p.precoCusto = 3;
    p.outrosCustos = 10;
    p.margem = 50;
    p.precoVenda = 6.5;
    // The unit UN gives a line without decimal places, and the cost stays at the bare 3, with
    // outrosCustos not mixed in. The creation time is still empty on a new line.
    auto item = VendaItemStoreFactory::novo(p, 1, QStringLiteral("v1"));
    EXPECT_EQ(item->idProduto, QStringLiteral("p1"));
    EXPECT_EQ(item->casasDecimaisUnidade.value(), 0);
    EXPECT_DOUBLE_EQ(item->valorUnitario.value(), 6.5);
    EXPECT_DOUBLE_EQ(item->precoCustoUnitario.value(), 3);
    EXPECT_TRUE(item->complementoItensAll().isEmpty());
    EXPECT_FALSE(item->base.value().dataHoraCriado);
    p.prodUnidade.descricao = std::nullopt;
    EXPECT_THROW(VendaItemStoreFactory::novo(p, 1, QStringLiteral("v1")), AppException);
}

// Whatever way a non-finite number reaches a line, the program's own error
// stops it there and the line and the sale's totals stay as they were.
TEST(VendaItemStore, QuantidadeOuPrecoQueNaoENumeroERecusado) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ProdutoDto p;
    p.fields.id = QStringLiteral("p1");
    p.descricao = QStringLiteral("Banana");
    p.prodUnidade.descricao = QStringLiteral("KG");
    p.precoVenda = 6;
    auto venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item("a", 10, 2)}));
    const auto item = venda->itens.value()[0];
    struct Caso {
        const char *nome;
        std::function<void()> entrada;
        const char *erro;
    };
    auto comPreco = [&](double preco) {
        ProdutoDto q = p;
        q.precoVenda = preco;
        return q;
    };
    // Fills in product, description and unit, so that a refusal can only come from the quantity or
    // the price.
    auto registro = [](double qtd, double valor) {
        VendaItemDto d = fixture::item("b", valor, qtd);
        d.idProduto = QStringLiteral("p1");
        d.descricao = QStringLiteral("Banana");
        d.unidade = QStringLiteral("KG");
        return d;
    };
    const Caso casos[] = {
        {"quantidade NaN", [&] { item->setQtd(nan); }, "Quantidade inválida para o item da venda."},
        {"quantidade infinita", [&] { item->setQtd(-inf); }, "Quantidade inválida para o item da venda."},
        {"preço NaN", [&] { item->setValorUnitario(nan); }, "Valor unitário inválido para o item da venda."},
        {"produto com preço infinito", [&] { VendaItemStoreFactory::novo(comPreco(inf), 1, std::nullopt); },
         "Valor unitário inválido para o item da venda."},
        {"produto com peso NaN", [&] { VendaItemStoreFactory::novo(p, nan, std::nullopt); },
         "Quantidade inválida para o item da venda."},
        {"registro com quantidade NaN", [&] { VendaItemStoreFactory::fromDto(registro(nan, 1)); },
         "Quantidade inválida para o item da venda."},
        {"registro com preço infinito", [&] { VendaItemStoreFactory::fromDto(registro(1, inf)); },
         "Valor unitário inválido para o item da venda."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // ADD_FAILURE records an accepted value without leaving the loop, so the checks below
        // still show whether the line changed. They run after each entry because item is shared
        // with venda: a bad number stored on the line would also reach the sale's total.
        try {
            c.entrada();
            ADD_FAILURE() << "aceito";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
        EXPECT_DOUBLE_EQ(item->qtd.value(), 2);
        EXPECT_DOUBLE_EQ(item->valorUnitario.value(), 10);
        EXPECT_DOUBLE_EQ(venda->valorTotal(), 20);
    }
}

TEST(VendaItemComplementoItemStoreFactory, OfertasDosGrupos) {
    std::vector<ProdComplementoDto> grupos(2);
    grupos[0].fields.id = QStringLiteral("g1");
    grupos[0].nome = QStringLiteral("Molhos");
    grupos[0].limiteMaximo = 2;
    grupos[1].fields.id = QStringLiteral("g2");
    grupos[1].nome = QStringLiteral("Bordas");
    for (int i = 0; i < 3; ++i) {
        ProdComplementoItemDto o;
        o.descricao = QStringLiteral("M%1").arg(i);
        o.preco = i;
        o.idComplemento = QStringLiteral("g1");
        grupos[0].itens.push_back(o);
    }
    for (int i = 0; i < 2; ++i) {
        ProdComplementoItemDto o;
        o.descricao = QStringLiteral("B%1").arg(i);
        o.idComplemento = QStringLiteral("g2");
        grupos[1].itens.push_back(o);
    }
    const auto ofertas = VendaItemComplementoItemStoreFactory::fromComplementosDto(grupos);
    // Three offers from the first group and then two from the second; the size is asserted first
    // because the indexes below depend on it. The source items carry no id, yet two offers must
    // not end up with the same one.
    ASSERT_EQ(ofertas.size(), 5);
    EXPECT_EQ(ofertas[0]->descricaoComplemento.value(), QStringLiteral("Molhos"));
    EXPECT_EQ(ofertas[4]->idComplemento, QStringLiteral("g2"));
    EXPECT_NE(ofertas[0]->base.value().id, ofertas[1]->base.value().id);
    for (const auto &o : ofertas) EXPECT_FALSE(o->selecionado.value());
    const auto uma = VendaItemComplementoItemStoreFactory::fromWithComplementoDto(grupos[0], grupos[0].itens[1]);
    EXPECT_DOUBLE_EQ(*uma->preco.value(), 1);
    EXPECT_DOUBLE_EQ(uma->limiteMaximo.value(), 2);
}

}  // namespace

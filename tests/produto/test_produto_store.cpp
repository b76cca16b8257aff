// The product being edited: linked cost, margin and sale price, the stock
// adjustment of an edit and the other actions with further effects.
#include "app/modules/produto/stores/produto_store.h"

#include "platform/observable/observable.h"

#include <gtest/gtest.h>

namespace {

// The second cost is a percentage on top of the cost price, and the margin applies to the sum: 8
// plus 25% is 10, and 50% on that gives 15. The origin passed in decides which value is
// recomputed. Only the margin origin moves the price here; the others keep the price and derive
// the margin. With a cost of zero or below there is no base to divide by, so the margin becomes 0
// and the price stays.
TEST(ProdutoStoreTest, PriceCalculation) {
    struct Caso {
        const char *nome;
        double custo, outros, margem, venda;
        EnumOrigemCalculoPrecoVenda origem;
        double margemEsperada, vendaEsperada;
    };
    using O = EnumOrigemCalculoPrecoVenda;
    const std::vector<Caso> casos{
        {"margem move o preço", 8, 25, 50, 0, O::Margem, 50, 15},
        {"preço move a margem", 8, 25, 0, 15, O::PrecoVenda, 50, 15},
        {"sem arredondar", 3, 0, 0, 10, O::PrecoVenda, 233.33333333333331, 10},
        {"custo zero", 0, 0, 40, 10, O::PrecoCusto, 0, 10},
        {"custo negativo", -1, 0, 40, 10, O::PrecoCusto, 0, 10},
        {"outros custos mantêm o preço", 8, 50, 50, 15, O::OutrosCustos, 25, 15},
    };
    for (const auto &c : casos) {
        auto s = ProdutoStore::novo();
        s->precoCusto = c.custo;
        s->outrosCustos = c.outros;
        s->margem = c.margem;
        s->precoVenda = c.venda;
        s->calcularPrecoVenda(c.origem);
        EXPECT_DOUBLE_EQ(s->margem.value(), c.margemEsperada) << c.nome;
        EXPECT_DOUBLE_EQ(s->precoVenda.value(), c.vendaEsperada) << c.nome;
    }
}

TEST(ProdutoStoreTest, StockAdjustmentAndDecimals) {
    ProdutoDto p = ProdutoDto::novo();
    p.qtdEstoque = 10;
    p.prodUnidade.numeroCasasDecimais = 2;
    auto s = ProdutoStore::fromDto(p);
    EXPECT_DOUBLE_EQ(s->valorAjusteEstoque(), 0);
    // The adjustment is the edited stock minus the loaded one, rounded to the unit's decimals:
    // 10.126 - 10 = 0.126, which becomes 0.13 with two places.
    s->qtdEstoque = 10.126;
    EXPECT_DOUBLE_EQ(s->valorAjusteEstoque(), 0.13);
    s->qtdEstoque = 7.5;
    EXPECT_DOUBLE_EQ(s->valorAjusteEstoque(), -2.5);

    ProdUnidadeDto un;
    un.numeroCasasDecimais = 0;
    // Changing to a unit without decimals must not hide digits already present in the stock, so
    // 0.12345 still asks for five places.
    s->qtdEstoque = 0.12345;
    s->setProdUnidade(un);
    EXPECT_EQ(s->numeroCasasDecimaisEstoque.value(), 5);
}

TEST(ProdutoStoreTest, ActionsWithFurtherEffects) {
    auto s = ProdutoStore::novo();
    s->pRedBcEfetIcms = 10.0;
    s->pAliqEfetIcms = 18.0;
    // Code 500 keeps the effective ICMS rates, while 102 resets both of them to zero.
    s->setSitTribIcms(SituacaoTributariaIcmsDto{QStringLiteral("500")});
    EXPECT_EQ(s->pAliqEfetIcms.value(), 18.0);
    s->setSitTribIcms(SituacaoTributariaIcmsDto{QStringLiteral("102")});
    EXPECT_EQ(s->pAliqEfetIcms.value(), 0.0);
    EXPECT_EQ(s->pRedBcEfetIcms.value(), 0.0);

    s->precoVenda = 30;
    s->qtdEstoque = 4;
    // Switching multi-flavour on creates its record tied to this product's id and clears price and
    // stock; switching it off drops the record and restores the normal type.
    s->setMultissaborHabilitado(true);
    EXPECT_EQ(s->tipoProdutoComposicao.value(), EnumTipoProdutoComposicao::multissabor);
    ASSERT_TRUE(s->multissabor.value());
    EXPECT_EQ(s->multissabor.value()->idProduto, s->base.id);
    EXPECT_EQ(s->precoVenda.value(), 0);
    EXPECT_EQ(s->qtdEstoque.value(), 0);
    s->setMultissaborHabilitado(false);
    EXPECT_FALSE(s->multissabor.value());
    EXPECT_EQ(s->tipoProdutoComposicao.value(), EnumTipoProdutoComposicao::normal);

    ProdPrecoPlataformaDto ifood;
    ifood.plataformaVenda = EnumPlataformaVenda::iFood;
    ifood.precoVenda = 12.9;
    // A deleted platform price is ignored and the general price of 10 applies. Once live, the row
    // wins even at 0, so zero counts as a real price and not as a missing one.
    ifood.fields.dataHoraDeletado = QDateTime::currentDateTime();
    s->precoVenda = 10;
    s->precosPlataformas = std::vector<ProdPrecoPlataformaDto>{ifood};
    EXPECT_DOUBLE_EQ(s->precoVendaIFood(), 10);
    ifood.fields.dataHoraDeletado.reset();
    ifood.precoVenda = 0;
    s->precosPlataformas = std::vector<ProdPrecoPlataformaDto>{ifood};
    EXPECT_DOUBLE_EQ(s->precoVendaIFood(), 0);
}

TEST(ProdutoStoreTest, RoundTripCloneAndCompare) {
    ProdutoDto p = ProdutoDto::novo();
    p.fields.id = QStringLiteral("p1");
    p.descricao = QStringLiteral("Café");
    p.ncm = QStringLiteral("09012100");
    p.qtdEstoque = 3;
    ProdCodBarrasDto c;
    c.codigoBarra = QStringLiteral("789");
    p.codigosBarras.push_back(c);
    auto s = ProdutoStore::fromDto(p);
    const ProdutoDto volta = s->toDto();
    EXPECT_EQ(volta.fields.id, p.fields.id);
    EXPECT_EQ(volta.ncm, p.ncm);
    EXPECT_EQ(volta.codigosBarras, p.codigosBarras);

    // The copy has its own values, and compare leaves sale price and stock out: changing both
    // still compares equal, while a different NCM does not.
    auto copia = s->clone();
    copia->precoVenda = 99;
    copia->qtdEstoque = 50;
    EXPECT_TRUE(copia->compare(*s));
    EXPECT_DOUBLE_EQ(s->precoVenda.value(), 0);
    copia->ncm = QStringLiteral("1");
    EXPECT_FALSE(copia->compare(*s));
    EXPECT_TRUE(s->toString().startsWith(QStringLiteral("ProdutoStore(descricao: Café")));

    // Observers see one change for the whole calculation.
    int avisos = 0;
    auto reacao = observable::react(s->precoVenda, [&] { ++avisos; });
    s->margem = 50;
    s->precoCusto = 10;
    s->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::Margem);
    EXPECT_EQ(avisos, 1);
    EXPECT_DOUBLE_EQ(s->precoVenda.value(), 15);
}

}  // namespace

// Stores of the unit, the group and the multi-flavour settings.
#include "app/modules/produto/stores/prod_sub_registros_stores.h"

#include <gtest/gtest.h>

namespace {

// The flag tracks the decimals (3 sets it, 0 clears it) until the user's choice is recorded by a
// call of its own, separate from setting the value.
TEST(SubStores, WeighingFlagFollowsDecimalsUntilTheUserTouchesIt) {
    auto u = ProdUnidadeStoreFactory::novo();
    ASSERT_TRUE(u->base.id);
    u->setNumeroCasasDecimais(3);
    EXPECT_EQ(u->pesadaNoCaixa.value(), true);
    u->setNumeroCasasDecimais(0);
    EXPECT_EQ(u->pesadaNoCaixa.value(), false);
    u->setNumeroCasasDecimais(3);
    u->setPesadaNoCaixa(false);
    u->setPesadaNoCaixaAlteradoPeloUsuario();
    // Still fractional, but the user's "no" now stands and is not switched back on.
    u->setNumeroCasasDecimais(2);
    EXPECT_EQ(u->pesadaNoCaixa.value(), false);
    u->setPesadaNoCaixa(true);
    // No decimals clears the flag even over the user's "yes", since a unit without fractions may
    // not be weighed at the till.
    u->setNumeroCasasDecimais(0);
    EXPECT_EQ(u->pesadaNoCaixa.value(), false);
    EXPECT_EQ(u->numeroCasasDecimaisDisplay(), QStringLiteral("Nenhuma casa decimal"));
    u->setNumeroCasasDecimais(1);
    EXPECT_EQ(u->numeroCasasDecimaisDisplay(), QStringLiteral("Uma casa decimal"));
    u->setNumeroCasasDecimais(3);
    EXPECT_EQ(u->numeroCasasDecimaisDisplay(), QStringLiteral("3 casas decimais"));
}

TEST(SubStores, GroupKeepsDeletedSubgroupsForStoring) {
    ProdGrupoDto g;
    g.fields.id = QStringLiteral("g");
    g.descricao = QStringLiteral("Bebidas");
    for (const char *d : {"Sucos", "Vinhos"}) {
        ProdSubgrupoDto s;
        s.descricao = QString::fromUtf8(d);
        s.idProdSubgrupoIFood = QStringLiteral("ifood");
        g.prodSubgrupos.push_back(s);
    }
    auto store = ProdGrupoStoreFactory::fromDto(g);
    EXPECT_EQ(store->prodSubgruposDisplay(), QStringLiteral("Sucos, Vinhos"));
    // `subgruposOriginal` keeps the marked entry while `subgrupos()` and the display text skip it.
    store->subgruposOriginal.value()[1]->setDataHoraDeletado(QDateTime::currentDateTime());
    EXPECT_EQ(store->subgrupos().size(), 1);
    EXPECT_EQ(store->prodSubgruposDisplay(), QStringLiteral("Sucos"));
    const auto dto = store->toDto();
    // Both come back, because the repository learns of a deletion from the marked record, not from
    // its absence.
    ASSERT_EQ(dto.prodSubgrupos.size(), 2u);
    EXPECT_TRUE(dto.prodSubgrupos[1].fields.dataHoraDeletado);
    EXPECT_EQ(dto.prodSubgrupos[1].idProdSubgrupoIFood, QStringLiteral("ifood"));
}

TEST(SubStores, FlavourLimit) {
    ProdMultissaborStore m(QStringLiteral("p"), {}, 3);
    EXPECT_TRUE(m.limitarSabores.value());
    // Switching the limit off also clears the number, so the 3 does not linger.
    m.setLimitarSabores(false);
    EXPECT_FALSE(m.limiteSabores.value());
    EXPECT_EQ(m.toDto().tipoProdutoComposicao, EnumTipoProdutoComposicao::multissabor);
    // No stored composition gives a null store, which callers have to check for.
    EXPECT_FALSE(ProdMultissaborStore::fromDto(std::nullopt));
}

}  // namespace

/*
 * Checks two helpers with data built in the test itself: one picks a value by screen width, the
 * other narrows a product list by typed text. The two cases share no state, so they can run in
 * either order.
 */
#include "app/shared/components/responsive/filter_produto_by_text.h"
#include "app/shared/components/responsive/layout_manager.h"

#include <gtest/gtest.h>

TEST(UtilitariosTela, ClassesDeLarguraECaiParaAMenor) {
    ResponsiveProperty<QString> p;
    p.extraSmall = "xs";
    p.medium = "md";
    EXPECT_EQ(p.valueFor(575.9), "xs");
    EXPECT_EQ(p.valueFor(700), "xs") << "small has no value: extra small's";
    EXPECT_EQ(p.valueFor(768), "md");
    EXPECT_EQ(p.valueFor(1500), "md");
    EXPECT_TRUE(LayoutManager::telaGrande(992.0));
    EXPECT_FALSE(LayoutManager::telaGrande(991.9));
    // With no value set at any width the result is an empty optional, not a default 0.
    EXPECT_EQ(ResponsiveProperty<int>{}.valueFor(1000), std::nullopt);
}

TEST(UtilitariosTela, FiltroDeProdutoPorCodigoOuPalavras) {
    auto produto = [](QString descricao, QStringList codigos) {
        ProdutoDto p;
        p.descricao = std::move(descricao);
        for (const auto &c : codigos) {
            ProdCodBarrasDto b;
            b.codigoBarra = c;
            p.codigosBarras.push_back(b);
        }
        return p;
    };
    const std::vector<ProdutoDto> lista{produto("Pão de Açúcar", {"789"}), produto("Açúcar Cristal", {"123", "555"}),
                                        produto("Café 555 torrado", {"555"})};
    auto descricoes = [](const std::vector<ProdutoDto> &v) {
        QStringList out;
        for (const auto &p : v) out << p.descricao;
        return out;
    };
    EXPECT_TRUE(FilterProdutoByText::filter("", lista).empty());
    EXPECT_EQ(descricoes(FilterProdutoByText::filter("789", lista)), QStringList{"Pão de Açúcar"});
    // Two products carry 555 as a barcode, so the code settles nothing; only the café also has 555
    // in its description.
    EXPECT_EQ(descricoes(FilterProdutoByText::filter("555", lista)), QStringList{"Café 555 torrado"})
        << "a shared barcode falls back to the words";
    EXPECT_EQ(descricoes(FilterProdutoByText::filter("acucar pao", lista)), QStringList{"Pão de Açúcar"});
    // Blank text keeps all three products, while the empty text above returns none.
    EXPECT_EQ(FilterProdutoByText::filter("   ", lista).size(), 3u);
}

// The sale-time split of a multi-flavour item.
#include "app/modules/produto/services/prod_composicao_service.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Itens = ProdComposicaoService::Itens;

// One item per price, each with quantity 1, numbered from sabor-1 in the order given.
Itens sabores(std::initializer_list<double> precos) {
    Itens itens;
    int n = 0;
    for (double p : precos) {
        auto s = std::make_shared<VendaItemStore>();
        s->idProduto = QStringLiteral("sabor-%1").arg(++n);
        s->valorUnitario = p;
        s->qtd = 1;
        itens.push_back(s);
    }
    return itens;
}

ProdMultissaborDto regra(EnumFormaCalculoMultissabor forma) {
    ProdMultissaborDto m;
    m.formaCalculoMultissabor = forma;
    return m;
}

struct Esperado {
    double preco;
    double qtd;
    double total;
};

void confere(const Itens &itens, const std::vector<Esperado> &esperado) {
    ASSERT_EQ(itens.size(), esperado.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        EXPECT_DOUBLE_EQ(itens[i]->valorUnitario.value(), esperado[i].preco) << i;
        EXPECT_DOUBLE_EQ(itens[i]->qtd.value(), esperado[i].qtd) << i;
        EXPECT_DOUBLE_EQ(ext::toRound(itens[i]->valorTotalLiquido(), 2), esperado[i].total) << i;
    }
}

TEST(Multissabor, SplitsPricesAndRounding) {
    ProdComposicaoService service(std::make_shared<ProdComplementoRepositoryLocal>());
    struct Caso {
        const char *nome;
        EnumFormaCalculoMultissabor forma;
        Itens itens;
        std::vector<Esperado> esperado;
        double previa;
    };
    std::vector<Caso> casos{
        {"proporcional 30/40/50", EnumFormaCalculoMultissabor::proporcional, sabores({30, 40, 50}),
         {{40, 0.34, 13.6}, {30, 0.33, 9.9}, {50, 0.33, 16.5}}, 40},
        {"maior preço 30/45", EnumFormaCalculoMultissabor::maiorPreco, sabores({30, 45}), {{45, 0.5, 22.5}, {45, 0.5, 22.5}}, 45},
        {"centavo acertado", EnumFormaCalculoMultissabor::proporcional, sabores({9.99, 12.5, 15.9}),
         {{12.49, 0.34, 4.25}, {9.98, 0.33, 3.29}, {15.9, 0.33, 5.25}}, 12.79},
        {"um sabor", EnumFormaCalculoMultissabor::proporcional, sabores({20}), {{20, 1, 20}}, 20},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The preview must run before the split, which overwrites the unit prices and quantities
        // of these same items.
        const double previa = service.calcularValorTotalMultissabor(regra(c.forma), c.itens);
        EXPECT_DOUBLE_EQ(previa, c.previa);
        service.calcularValorQtdItensMultissabor(regra(c.forma), c.itens);
        confere(c.itens, c.esperado);
    }
}

// However many flavours, the shares are whole hundredths adding up to one.
TEST(Multissabor, QuantitiesAlwaysSumToOne) {
    ProdComposicaoService service(std::make_shared<ProdComplementoRepositoryLocal>());
    for (int n = 1; n <= 12; ++n) {
        // Shares are whole hundredths, so their sum can be checked exactly in integers.
        const auto partes = ProdComposicaoService::dividirQuantidade(n);
        int soma = 0;
        for (int p : partes) soma += p;
        EXPECT_EQ(soma, 100) << n;
        Itens itens;
        for (int i = 0; i < n; ++i) {
            auto s = std::make_shared<VendaItemStore>();
            s->valorUnitario = 10 + i;
            s->qtd = 1;
            itens.push_back(s);
        }
        service.calcularValorQtdItensMultissabor(regra(EnumFormaCalculoMultissabor::proporcional), itens);
        // The stored quantities themselves: each the share of its place, as
        // written with two decimals, and together exactly one.
        std::vector<double> guardadas, esperadas;
        double total = 0;
        for (const auto &item : itens) {
            guardadas.push_back(item->qtd.value());
            total += item->qtd.value();
        }
        for (int p : partes) esperadas.push_back(p / 100.0);
        // The split may place the larger share on another flavour than the first, so both lists
        // are sorted and only the set of shares is compared.
        std::sort(guardadas.begin(), guardadas.end());
        std::sort(esperadas.begin(), esperadas.end());
        ASSERT_EQ(guardadas.size(), esperadas.size()) << n;
        for (size_t i = 0; i < guardadas.size(); ++i) {
            EXPECT_DOUBLE_EQ(guardadas[i], esperadas[i]) << n << " sabores, posição " << i;
            EXPECT_DOUBLE_EQ(guardadas[i], ext::toRound(guardadas[i], 2)) << n;
        }
        // Shares such as 0.33 have no exact binary form, so their sum gets a tiny tolerance.
        EXPECT_NEAR(total, 1.0, 1e-12) << n;
    }
    // 100 over 7 is 14 with 2 left, and the first share takes both: 16 + 6 x 14 = 100.
    const auto sete = ProdComposicaoService::dividirQuantidade(7);
    EXPECT_EQ(sete.front(), 16);
    EXPECT_EQ(sete.back(), 14);
}

}  // namespace

// The cost review's rows: sale price and margin linked through the total
// cost, and the rows one entry gives (highest cost per product, repeats kept).
#include "app/modules/estoque/submodules/gerencia_custo/controllers/gerencia_custo_controller.h"
#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Arguments are cost, margin, sale price and other costs, in that order. The other costs are a
// percentage of the cost, not an amount. fromDto returns a raw pointer, which the shared_ptr takes
// over.
std::shared_ptr<ProdutoStore> produto(const QString &descricao, double custo, double margem, double venda,
                                      double outros = 0) {
    ProdutoDto p = ProdutoDto::novo();
    p.descricao = descricao;
    p.precoCusto = custo;
    p.margem = margem;
    p.precoVenda = venda;
    p.outrosCustos = outros;
    return std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(p));
}

// The product's own cost is always 5, whatever cost the row gets, so a row at 5 counts as
// unchanged and one at 10 as raised.
GerenciaCustoPtr linha(double custo, double outros = 0) {
    return std::make_shared<GerenciaCustoStore>(0, custo, 0, produto(QStringLiteral("X"), 5, 0, 0, outros));
}

// Stands in for the finishing service and keeps what the controller hands over.
struct ServicoGuardado : IEstoqueFinalizacaoEntradaService {
    std::vector<GerenciaCustoDto> recebidos;
    EntradaDto entrada;
    bool falhar = false;
    EstoqueFinalizacaoEntradaDto finalizar(const std::vector<GerenciaCustoDto> &g, EntradaDto e) override {
        // Throws before anything is recorded, so after a failure recebidos still holds the rows of
        // the last successful call.
        if (falhar) throw AppException(QStringLiteral("falhou"));
        recebidos = g;
        entrada = e;
        EstoqueFinalizacaoEntradaDto b;
        b.entrada = e;
        return b;
    }
};

TEST(GerenciaCusto, SalePriceAndMarginFollowEachOther) {
    auto l = linha(10, 10);
    l->setMargem(50);
    // The total cost is 10 plus 10 % of other costs, that is 11, and a margin of 50 % gives 11 x
    // 1.5 = 16.5. If other costs were an amount, the result would be 30.
    EXPECT_DOUBLE_EQ(l->precoVenda.value(), 16.5);
    l->setPrecoVenda(22);
    // The way back: 22 / 11 - 1 = 100 %. The tolerance is there because the division may not be
    // exact.
    EXPECT_NEAR(l->margem.value(), 100, 1e-9);
    l->setPrecoVenda(5);
    EXPECT_LT(l->margem.value(), 0) << "below the total cost";
    l->setPrecoVenda(0);
    // A price of 0 loses the whole cost, so -100 is the margin and not a special value.
    EXPECT_DOUBLE_EQ(l->margem.value(), -100);
    EXPECT_EQ(l->textoMargem, QStringLiteral("0,00")) << "the row's texts stay as they were made";

    // With no cost there is nothing to take a percentage of. The margin stays 0 when a price is
    // set, and setting a margin brings the price to 0, replacing the 30.
    auto semCusto = linha(0);
    semCusto->setPrecoVenda(30);
    EXPECT_EQ(semCusto->margem.value(), 0);
    semCusto->setMargem(40);
    EXPECT_EQ(semCusto->precoVenda.value(), 0);

    // Changes are measured against the product as it was; any difference counts.
    auto igual = std::make_shared<GerenciaCustoStore>(0, 5, 0, produto(QStringLiteral("X"), 5, 0, 0));
    EXPECT_FALSE(igual->temAlteracaoPrecoCusto.value());
    auto pouco = std::make_shared<GerenciaCustoStore>(0, 5.000001, 0, produto(QStringLiteral("X"), 5, 0, 0));
    EXPECT_TRUE(pouco->aumentouPrecoCusto.value());
    // A plain != would call NaN different from 5. The row has to treat it as no change.
    auto nan = std::make_shared<GerenciaCustoStore>(0, std::nan(""), 0, produto(QStringLiteral("X"), 5, 0, 0));
    EXPECT_FALSE(nan->temAlteracaoPrecoCusto.value());

    // A clone is edited on its own, product copy included.
    auto copia = l->clone();
    copia->setPrecoVenda(99);
    copia->produto.value()->precoCusto = 1;
    // The last price set on l was 0, and the 99 given to the clone does not reach it. The
    // product's cost stays 5 in the same way, so the clone does not share the product object.
    EXPECT_EQ(l->precoVenda.value(), 0);
    EXPECT_EQ(l->produto.value()->precoCusto.value(), 5);
    EXPECT_EQ(copia->textoPrecoVenda, QStringLiteral("0,00"));
    l->setPrecoVenda(12.345);
    // Three decimals come out as they went in: the row does not round to cents.
    EXPECT_EQ(l->toDto().precoVenda, 12.345);
}

TEST(GerenciaCusto, RowsOfAnEntry) {
    auto arroz = produto(QStringLiteral("Arroz"), 11, 30, 14.3);
    auto feijao = produto(QStringLiteral("Feijão"), 8, 25, 10);
    auto cafe = produto(QStringLiteral("Café"), 10, 30, 13);
    auto entrada = EntradaFactory::newStore(EnumTipoEntrada::manual);
    auto item = [&](std::shared_ptr<ProdutoStore> p, double custo) {
        // Every item gets its own clone of the product, so rows can only be grouped by product id.
        // Comparing pointers would give six rows.
        return std::make_shared<EntradaItemStore>(BaseStoreFields(), *entrada->base.id, 1, custo, std::nullopt, std::nullopt,
                                                  std::shared_ptr<ProdutoStore>(p->clone()));
    };
    auto ultimo12 = item(feijao, 12);
    // Costs per product: feijão 10, 12 and 12, arroz 11 and 11, café 10. This covers a higher cost
    // that comes later, a tie at the highest cost and a product that appears once.
    entrada->itens = QList<EntradaItemPtr>{item(feijao, 10), item(arroz, 11), item(feijao, 12), ultimo12, item(cafe, 10),
                                           item(arroz, 11)};
    auto servico = std::make_shared<ServicoGuardado>();
    GerenciaCustoController c(servico);
    c.load(entrada);

    const auto linhas = c.gerenciaCustosDisplay.value();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0]->produto.value()->descricao.value(), QStringLiteral("Feijão")) << "order of first appearance";
    // The 12 takes over from the 10 that came first, but the row keeps the place of that first
    // item.
    EXPECT_EQ(linhas[0]->precoCusto.value(), 12);
    EXPECT_EQ(linhas[1]->produto.value()->descricao.value(), QStringLiteral("Arroz"));
    EXPECT_EQ(linhas[2]->produto.value()->descricao.value(), QStringLiteral("Café"));
    EXPECT_DOUBLE_EQ(linhas[2]->precoVenda.value(), 13) << "a margin of 30 % over a cost of 10";
    EXPECT_EQ(linhas[2]->margem.value(), 30);
    EXPECT_EQ(linhas[0]->produto.value()->precoCusto.value(), 8) << "the old values stay on the row's product";
    const auto iguais = c.gerenciaCustosItensIguais.value();
    // Of the three feijão items, one 12 is the row, the 10 is listed here and the other 12 is
    // dropped. The second arroz at 11 is dropped in the same way.
    ASSERT_EQ(iguais.size(), 1) << "only the feijão at 10; equal costs add nothing";
    EXPECT_EQ(iguais[0]->precoCusto.value(), 10);
    EXPECT_EQ(c.itensIguaisDe(linhas[0]->idProduto()).size(), 1);
    EXPECT_TRUE(c.itensIguaisDe(linhas[1]->idProduto()).isEmpty());

    // The filter shows the rows whose cost changed; the same objects stay.
    linhas[1]->setPrecoVenda(20);
    c.setApenasComPrecoCustoAlterado(true);
    ASSERT_EQ(c.gerenciaCustosDisplay.value().size(), 1);
    EXPECT_EQ(c.gerenciaCustosDisplay.value()[0], linhas[0]);
    c.setApenasComPrecoCustoAlterado(false);
    EXPECT_EQ(c.gerenciaCustosDisplay.value()[1]->precoVenda.value(), 20);

    // Finishing sends every row, whatever the filter shows.
    c.setApenasComPrecoCustoAlterado(true);
    c.save();
    ASSERT_EQ(servico->recebidos.size(), 3u);
    // Arroz was hidden when save ran, and its edited price still arrives.
    EXPECT_EQ(servico->recebidos[1].precoVenda, 20);
    // The entry goes with all six items; only the cost rows were merged.
    EXPECT_EQ(servico->entrada.itens.size(), 6u);
    // The filter was on and showed one row before the save. After a save that succeeds, all three
    // are displayed.
    EXPECT_EQ(c.gerenciaCustosDisplay.value().size(), 3);

    servico->falhar = true;
    EXPECT_THROW(c.save(), AppException);
    EXPECT_EQ(c.gerenciaCustosDisplay.value()[1]->precoVenda.value(), 20) << "a failure keeps the rows";

    GerenciaCustoController vazio(servico);
    vazio.load(EntradaFactory::newStore(EnumTipoEntrada::manual));
    // recebidos still holds the three rows of the earlier save, so finding it empty shows that the
    // service was called with an empty list, not that the call was skipped.
    servico->falhar = false;
    vazio.save();
    EXPECT_TRUE(servico->recebidos.empty());
}

}  // namespace

/*
 * Checks how AgruparItens::agruparItensVenda joins equal sale lines and in what order it returns
 * them. item() and complemento() build lines that are alike until a test changes a field, so a
 * merge or a split can be put down to that field. The call takes the lines with the compositions
 * they may refer to and returns a new vector, which descricoes() reduces to its texts when the
 * order matters.
 */
#include "app/shared/helpers/agrupar_itens.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// The id joins product and quantity, so two lines made with the same arguments share their id too:
// "p1" with 1 gives "p11". The commission is 0.5 whatever the price.
VendaItemDto item(const QString &produto, const QString &descricao, double preco, double qtd = 1) {
    VendaItemDto i;
    i.base.id = produto + QString::number(qtd);
    i.idProduto = produto;
    i.descricao = descricao;
    i.valorUnitario = preco;
    i.qtd = qtd;
    i.valorTotalBruto = preco * qtd;
    i.valorTotalLiquido = preco * qtd;
    i.valorTotalOperacao = preco * qtd;
    i.comissaoReais = 0.5;
    return i;
}

VendaItemComplementoItemDto complemento(const QString &id, const QString &descricao) {
    VendaItemComplementoItemDto c;
    c.idComplemento = id;
    c.descricao = descricao;
    return c;
}

QStringList descricoes(const std::vector<VendaItemDto> &itens) {
    QStringList out;
    // A missing description becomes the text "null", which keeps it apart from an empty one.
    for (const auto &i : itens) out << i.descricao.value_or("null");
    return out;
}

}  // namespace

TEST(AgruparItens, EqualLinesMergeWithSummedAmounts) {
    std::vector<VendaItemDto> itens{item("p1", "Coxinha", 6, 1), item("p1", "Coxinha", 6, 2), item("p1", "Coxinha", 6, 1)};
    itens[1].taxaServicoReaisOperacao = 1.2;
    itens[0].valorTotalComplementos = 1.0;
    itens[2].valorTotalComplementos = 2.0;
    const auto original = itens;
    const auto grouped = AgruparItens::agruparItensVenda(itens, {});
    ASSERT_EQ(grouped.size(), 1u);
    const VendaItemDto &g = grouped[0];
    // 1 + 2 + 1 units at 6 give 24, and three commissions of 0.5 give 1.5; the service fee comes
    // from the second line alone.
    EXPECT_EQ(g.qtd, 4);
    EXPECT_EQ(g.valorTotalBruto, 24);
    EXPECT_EQ(g.valorTotalLiquido, 24);
    EXPECT_EQ(g.valorTotalOperacao, 24);
    EXPECT_EQ(g.comissaoReais, 1.5);
    EXPECT_EQ(g.taxaServicoReaisOperacao, 1.2);
    EXPECT_EQ(g.descontoReaisOperacao, 0.0);
    EXPECT_EQ(g.valorTotalComplementos, 3.0);
    EXPECT_EQ(g.base.id, itens[0].base.id);  // other fields are the first line's
    EXPECT_EQ(itens, original);              // the input is untouched
}

TEST(AgruparItens, LinesThatNeverMerge) {
    struct Case {
        const char *name;
        std::function<void(VendaItemDto &)> change;
    } cases[] = {
        {"observation", [](VendaItemDto &i) { i.observacao = "sem cebola"; }},
        {"price", [](VendaItemDto &i) { i.valorUnitario = 6.5; }},
        {"product", [](VendaItemDto &i) { i.idProduto = "p2"; }},
        {"discount", [](VendaItemDto &i) { i.descontoReais = 0.5; }},
        {"cancelled", [](VendaItemDto &i) { i.cancelado = true; }},
        {"complement", [](VendaItemDto &i) { i.vendaItemComplementoItems = {complemento("c1", "Catupiry")}; }},
    };
    for (const auto &c : cases) {
        std::vector<VendaItemDto> itens{item("p1", "Coxinha", 6), item("p1", "Coxinha", 6)};
        // Only the second line changes, so each case shows that one differing field is enough to
        // keep two otherwise equal lines apart.
        c.change(itens[1]);
        EXPECT_EQ(AgruparItens::agruparItensVenda(itens, {}).size(), 2u) << c.name;
    }
    // Sold by the kilogram: never merged.
    std::vector<VendaItemDto> kilos{item("p9", "Queijo", 40, 0.25), item("p9", "Queijo", 40, 0.25)};
    for (auto &i : kilos) i.casasDecimaisUnidade = 3;
    EXPECT_EQ(AgruparItens::agruparItensVenda(kilos, {}).size(), 2u);
}

TEST(AgruparItens, ComplementsInAnyOrderStillGroup) {
    std::vector<VendaItemDto> itens{item("p1", "Pizza", 40), item("p1", "Pizza", 40), item("p1", "Pizza", 40)};
    itens[0].vendaItemComplementoItems = {complemento("c1", "Borda"), complemento("c2", "Bacon")};
    itens[1].vendaItemComplementoItems = {complemento("c2", "Bacon"), complemento("c1", "Borda")};
    itens[2].vendaItemComplementoItems = {complemento("c2", "Bacon"), complemento("c3", "Milho")};
    const auto grouped = AgruparItens::agruparItensVenda(itens, {});
    ASSERT_EQ(grouped.size(), 2u);
    // The first two lines hold c1 and c2 in opposite order and form one group of 2; the third has
    // c3 instead of c1 and stays alone. Adding the quantities keeps the check independent of which
    // group comes first.
    EXPECT_EQ(grouped[0].qtd + grouped[1].qtd, 3);
}

TEST(AgruparItens, CompositionLinesStaySeparateAndSortUnderTheComposition) {
    VendaItemComposicaoDto composicao;
    composicao.base = BaseDtoFields{};
    composicao.base->id = "comp-1";
    composicao.descricao = "Pizza meio a meio";
    std::vector<VendaItemDto> itens{item("p1", "Zebra", 1), item("s1", "Calabresa", 20), item("s1", "Calabresa", 20),
                                    item("p2", "ágfar", 1), item("p3", "Água", 1), item("p4", "Bala", 1),
                                    item("p5", "Abacaxi", 1), item("p7", "Massa", 1)};
    // The two Calabresa lines are equal, yet pointing to comp-1 keeps them apart and makes them
    // sort as "Pizza meio a meio", after Massa and before Zebra.
    itens[1].idVendaItemComposicao = "comp-1";
    itens[2].idVendaItemComposicao = "comp-1";
    VendaItemDto semDescricao = item("p6", "", 1);
    semDescricao.descricao = std::nullopt;
    itens.push_back(semDescricao);
    const auto grouped = AgruparItens::agruparItensVenda(itens, {composicao});
    // Null first; Á sorts among A (accents removed); capitals before lower case.
    EXPECT_EQ(descricoes(grouped),
              (QStringList{"null", "Abacaxi", "Água", "Bala", "Massa", "Calabresa", "Calabresa", "Zebra", "ágfar"}));
}

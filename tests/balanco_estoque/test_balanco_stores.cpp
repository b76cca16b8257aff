// The count as the screens edit it: merged lines and their order, the
// groups text, deleted lines, copies that stay apart.
#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"

#include <gtest/gtest.h>

namespace {

// The id doubles as the description, so an expected value can name a product by the same short
// text in either field.
ProdutoDto produto(const QString &id, double estoque) {
    ProdutoDto p;
    p.fields.id = id;
    p.descricao = id;
    p.qtdEstoque = estoque;
    return p;
}

// The previous stock is taken from the product, which makes the line's difference the count less
// p.qtdEstoque. The deletion time is fixed so that a test can compare it exactly.
BalancoEstoqueItemDto item(const ProdutoDto &p, double contado, bool apagado = false) {
    BalancoEstoqueItemDto i;
    i.fields.id = generateUuidV1();
    i.produto = p;
    i.estoqueAnterior = p.qtdEstoque;
    i.qtdEstoque = contado;
    if (apagado) i.fields.dataHoraDeletado = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
    return i;
}

// Keeps the order of itensAgrupados, so one comparison checks the merging, the differences and the
// sorting together.
std::vector<std::pair<QString, double>> agrupados(const BalancoEstoqueStore &s) {
    std::vector<std::pair<QString, double>> out;
    for (const auto &i : s.itensAgrupados()) out.push_back({*i->produto->base.id, i->quebraEstoque()});
    return out;
}

TEST(BalancoStores, MergedLinesAndTheirOrder) {
    BalancoEstoqueDto d;
    const auto a = produto(QStringLiteral("a"), 4);
    // Product a is counted twice, 3 and 2, against a stock of 4. Its merged difference must be 5 -
    // 4 = 1: the counts add up but the previous stock is taken once. The deleted line of x, with a
    // difference of -8, would lead the list if it were merged.
    d.itens = {item(a, 3), item(produto(QStringLiteral("m1"), 1), 0), item(a, 2), item(produto(QStringLiteral("p3"), 0), 3),
               item(produto(QStringLiteral("z"), 2), 2), item(produto(QStringLiteral("m5"), 5), 0),
               item(produto(QStringLiteral("p1"), 1), 2), item(produto(QStringLiteral("x"), 9), 1, true)};
    const auto s = BalancoEstoqueStoreFactory::fromDto(d);
    // Losses from the largest, gains from the largest, no difference last.
    EXPECT_EQ(agrupados(*s), (std::vector<std::pair<QString, double>>{
                                 {"m5", -5}, {"m1", -1}, {"p3", 3}, {"a", 1}, {"p1", 1}, {"z", 0}}));
    // Held in a local because entradaA below is a reference into this list.
    const auto merged = s->itensAgrupados();
    const auto &entradaA = *std::find_if(merged.begin(), merged.end(), [](const auto &i) { return *i->produto->base.id == "a"; });
    EXPECT_EQ(entradaA->qtdEstoque.value(), 5);
    EXPECT_EQ(entradaA->estoqueAnterior.value(), 4);
    entradaA->setQtdEstoque(100);
    EXPECT_EQ(s->itens.value()[0]->qtdEstoque.value(), 3) << "the merged entries are copies";
    EXPECT_EQ(s->itens.value()[2]->qtdEstoque.value(), 2);

    // The deleted line is out of the merge but kept, with its time, in the record.
    EXPECT_EQ(s->itensAtivos().size(), 7);
    const auto de = s->toDto();
    ASSERT_EQ(de.itens.size(), 8u);
    EXPECT_EQ(de.itens[7].fields.dataHoraDeletado, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    // Deleting a line that is already deleted must keep its first deletion time.
    s->itens.value()[7]->delete_();
    EXPECT_EQ(s->itens.value()[7]->base.dataHoraDeletado, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
}

TEST(BalancoStores, GroupsNewCopiesAndReload) {
    const auto novo = BalancoEstoqueStoreFactory::novo();
    EXPECT_EQ(novo->status.value(), EnumStatusBalancoEstoque::pendente);
    EXPECT_TRUE(novo->itens.value().isEmpty());
    EXPECT_EQ(novo->gruposDisplay(), QStringLiteral("Todos os grupos selecionados"));
    // Only the date is compared, since the time of day moves on between the two calls.
    EXPECT_EQ(novo->dataCriacao().date(), QDate::currentDate());

    BalancoEstoqueDto d;
    d.grupos = {{QStringLiteral("g1"), QStringLiteral("Bebidas")}, {QStringLiteral("g2"), QStringLiteral("Mercearia")}};
    d.itens = {item(produto(QStringLiteral("a"), 1), 1)};
    auto s = BalancoEstoqueStoreFactory::fromDto(d);
    EXPECT_EQ(s->gruposDisplay(), QStringLiteral("Bebidas, Mercearia"));
    // Clearing the flag takes the group out of the text but leaves it in the list, which is why
    // the empty result below differs from the text for a count with no groups.
    s->grupos.value()[0]->selecionado = false;
    EXPECT_EQ(s->gruposDisplay(), QStringLiteral("Mercearia"));
    s->grupos.value()[1]->selecionado = false;
    EXPECT_EQ(s->gruposDisplay(), QString()) << "groups present, none selected";
    // An unselected group is written like the others and reads back selected.
    EXPECT_EQ(s->toDto().grupos.size(), 2u);
    EXPECT_EQ(BalancoEstoqueStoreFactory::fromDto(s->toDto())->gruposDisplay(), QStringLiteral("Bebidas, Mercearia"));

    // The copy is changed at three depths, a group, a line and the product inside the line, and
    // each is then read from the source to show that nothing is shared.
    const auto copia = s->clone();
    copia->grupos.value()[0]->selecionado = true;
    copia->itens.value()[0]->setQtdEstoque(7);
    copia->itens.value()[0]->produto->descricao = QStringLiteral("outro");
    EXPECT_FALSE(s->grupos.value()[0]->selecionado.value());
    EXPECT_EQ(s->itens.value()[0]->qtdEstoque.value(), 1);
    EXPECT_EQ(s->itens.value()[0]->produto->descricao.value(), QStringLiteral("a"));

    // Reloading keeps the object and replaces its lines and groups.
    BalancoEstoqueStore *antes = s.get();
    // Starts from the same single line as d and gains b, hence two lines after the reload.
    BalancoEstoqueDto outro = d;
    outro.status = EnumStatusBalancoEstoque::finalizado;
    outro.grupos = {};
    outro.itens.push_back(item(produto(QStringLiteral("b"), 2), 2));
    int avisos = 0;
    // The returned handler ends the subscription when it is destroyed, so it has to stay in a
    // named variable until the notices are counted.
    auto observador = s->status.onValueChanged([&] { ++avisos; });
    s->atualizarInstanciaByDto(outro);
    EXPECT_EQ(s.get(), antes);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(s->itens.value().size(), 2);
    EXPECT_EQ(s->gruposDisplay(), QStringLiteral("Todos os grupos selecionados"));
}

}  // namespace

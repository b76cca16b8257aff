// The pizza template of a subgroup: its body, and its push from a queued
// subgroup with the ids coming back into the subgroup and the flavour rows.
#include "cardapio_fixture.h"
#include "tests/support/golden.h"

#include <QRegularExpression>

namespace {

using Json = nlohmann::ordered_json;

// Random ids become "<id-N>" in order of first appearance, so the body can
// be kept while its cross-references stay checked.
Json semUuids(Json j, std::map<std::string, std::string> &vistos) {
    // Only lowercase version 4 ids match, the version being the 4 and the variant one of 8, 9, a
    // or b. Fixed test ids such as "subgrupo-pizzas" or "grande-s1" fail the pattern and stay
    // readable in the golden file. Being static, the pattern is compiled once although the
    // function calls itself for nested values.
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (!uuid.match(QString::fromStdString(s)).hasMatch()) return j;
        // The label is built before the insertion, so the first id sees size 0 and becomes
        // "<id-1>", the second "<id-2>". For an id met before, emplace leaves the map as it is and
        // returns the old entry, which is how two references to one option keep the same label.
        auto [it, novo] = vistos.emplace(s, "<id-" + std::to_string(vistos.size() + 1) + ">");
        (void)novo;
        return it->second;
    }
    // Object values come in insertion order because Json is the ordered variant, so the numbering
    // follows the order in which the body was written. Keys are left alone; only values are
    // replaced.
    if (j.is_array() || j.is_object())
        for (auto &v : j) v = semUuids(v, vistos);
    return j;
}

// Builds a size in memory without touching the database. The row ids carry the size ("grande-s1")
// while the flavour products are shared between sizes ("sabor-1"), so a test can tell whether
// options are keyed by row or by product. Prices rise by one per flavour: with precoSabor 40,
// flavour 3 costs 43.
ProdutoDto pizza(const char *id, const char *nome, int limite, int sabores, double precoSabor) {
    ProdutoDto p;
    p.fields.id = QString::fromLatin1(id);
    p.descricao = QString::fromUtf8(nome);
    p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    p.multissabor = ProdMultissaborDto{};
    p.multissabor->limiteSabores = limite;
    for (int i = 1; i <= sabores; ++i) {
        ProdComposicaoItemDto row;
        row.fields.id = QStringLiteral("%1-s%2").arg(QString::fromLatin1(id)).arg(i);
        row.produtoItem = std::make_shared<ProdutoDto>();
        row.produtoItem->fields.id = QStringLiteral("sabor-%1").arg(i);
        row.produtoItem->descricao = QStringLiteral("Sabor %1").arg(i);
        row.produtoItem->precoVenda = precoSabor + i;
        p.multissabor->produtosComposicao.push_back(row);
    }
    return p;
}

// Item ids are the letter plus a counter that starts at 1, so letter "b" with two items gives b1
// and b2.
ProdComplementoDto complementoPizza(const char *letra, std::vector<std::pair<const char *, double>> itens) {
    ProdComplementoDto c;
    int n = 0;
    for (const auto &[descricao, preco] : itens) {
        ProdComplementoItemDto i;
        i.fields.id = QStringLiteral("%1%2").arg(QString::fromLatin1(letra)).arg(++n);
        // An empty text leaves descricao unset, which puts the case of an item without a
        // description into the body.
        if (*descricao) i.descricao = QString::fromUtf8(descricao);
        i.preco = preco;
        c.itens.push_back(i);
    }
    return c;
}

TEST(PizzaIFoodCorpo, TwoSizesWithTheirFlavoursOnlyInTheirOwnSize) {
    ProdSubgrupoDto s;
    s.fields.id = QStringLiteral("subgrupo-pizzas");
    const std::vector<ProdutoDto> produtos{pizza("grande", "Pizza Grande", 3, 10, 40), pizza("media", "Pizza Média", 2, 8, 30)};
    const PizzaIFood p = PizzaIFood::montarPizza(complementoPizza("b", {{"Catupiry", 8}, {"", 6}}),
                                                 complementoPizza("m", {{"Fina", 0}, {"", 2}}), produtos, s);
    ASSERT_EQ(p.optionGroups.size(), 4u);
    EXPECT_EQ(p.optionGroups[0].options.size(), 2u);
    // Ten flavours of the large size plus eight of the medium one. Sabor 1 to Sabor 8 exist in
    // both sizes and are still expected twice, once for the row of each size.
    EXPECT_EQ(p.optionGroups[1].options.size(), 18u);
    for (const auto &sabor : p.optionGroups[1].options) {
        // One modifier per size. Exactly one may be AVAILABLE, otherwise a flavour could be
        // ordered in a size that does not list it.
        ASSERT_EQ(sabor.contextModifiers->size(), 2u);
        const int disponiveis = std::count_if(sabor.contextModifiers->begin(), sabor.contextModifiers->end(),
                                              [](const auto &c) { return c.status == "AVAILABLE"; });
        EXPECT_EQ(disponiveis, 1) << sabor.externalCode.toStdString();
    }
    std::map<std::string, std::string> vistos;
    // One map serves the whole body, so an id used both as a definition and as a reference gets
    // one label. dump does not end with a line break, hence the one added for the comparison.
    compararComGolden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/ifood_cardapio/golden/pizza.json"),
                      QByteArray::fromStdString(semUuids(p.toJson(), vistos).dump(2)) + '\n');
}

class PizzaIFoodPush : public CardapioFixture {
public:
    // A multi-flavour product of the seed subgroup with two flavours.
    ProdutoDto pizzaNoBanco(bool comMassa = true) {
        // The flavours are stored before the pizza because the composition rows below point to
        // them.
        const ProdutoDto calabresa = vendidoNoIFoodNormal("Calabresa", 42);
        const ProdutoDto mussarela = vendidoNoIFoodNormal("Mussarela", 39);
        ProdutoDto p = produto(QStringLiteral("Pizza grande"));
        p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        p.multissabor = ProdMultissaborDto{};
        p.multissabor->limiteSabores = 2;
        p.vendidoNoIFood = true;
        repo_.save(p);
        ProdComposicaoItemRepositoryLocal rows;
        for (const ProdutoDto *sabor : {&calabresa, &mussarela}) {
            ProdComposicaoItemDto r;
            r.idProdutoComposto = p.fields.id;
            r.produtoItem = std::make_shared<ProdutoDto>(*sabor);
            r.qtd = 1;
            rows.save(r);
        }
        // Without the crust complement the subgroup is incomplete for a pizza, which is the case
        // the last test needs.
        if (comMassa) complemento("Massas", {{"Tradicional", 0}}, EnumTipoComplemento::massa);
        complemento("Bordas", {{"Catupiry", 7}}, EnumTipoComplemento::borda);
        // Drops whatever the saves above put into the queue, so that the subgroup row is the only
        // one the push finds. The tests count on this: the failing one expects exactly one row
        // left.
        db_->execute(QStringLiteral("DELETE FROM sincronizacao_ifood"));
        enfileirar("prod_subgrupo", subgrupo_.toString());
        return p;
    }
    // A flavour product, sold at the counter only so that it queues nothing.
    ProdutoDto vendidoNoIFoodNormal(const char *nome, double preco) {
        ProdutoDto p = produto(QString::fromUtf8(nome));
        p.precoVenda = preco;
        repo_.save(p);
        return p;
    }
    ProdSubgrupoDto subgrupo() {
        const auto grupo = ProdGrupoRepositoryLocal().getById(grupo_.toString(), true);
        for (const auto &s : grupo->prodSubgrupos)
            if (s.fields.id == subgrupo_.toString()) return s;
        return {};
    }
};

TEST_F(PizzaIFoodPush, IdsComeBackAndFlavourRowsAreMatchedByTheirExternalCode) {
    const ProdutoDto p = pizzaNoBanco();
    servico->sincronizar();
    EXPECT_TRUE(filaAtual().empty());
    const ProdSubgrupoDto s = subgrupo();
    ASSERT_TRUE(s.idItemPizzaIFood);
    ASSERT_TRUE(s.idProdSubgrupoIFood);
    ASSERT_TRUE(s.idItemProductPizzaIFood);
    ASSERT_TRUE(s.idGrupoOpcoesSaboresPizzaIFood);
    const Json guardada = ifood->com([&] { return ifood->pizzas.at(s.idItemPizzaIFood->toStdString()); });
    std::map<std::string, std::string> sabores;  // option id -> external code
    // The option ids are random, so each flavour row is joined to its option through this map. A
    // row with id X must hold the id of the option whose external code is "SX".
    for (const Json &o : guardada["options"]) sabores[o["id"]] = o["externalCode"];
    const auto rows = ProdComposicaoItemRepositoryLocal().getByProdutoComposicao(*p.fields.id);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto &r : rows) {
        ASSERT_TRUE(r.idToppingPizzaIFood) << "flavour row without its iFood option";
        EXPECT_EQ(sabores.at(r.idToppingPizzaIFood->toStdString()), "S" + r.fields.id->toStdString());
    }

    // The next push keeps the item, its product, category and groups.
    enfileirar("prod_subgrupo", subgrupo_.toString());
    servico->sincronizar();
    const ProdSubgrupoDto depois = subgrupo();
    EXPECT_EQ(depois.idItemPizzaIFood, s.idItemPizzaIFood);
    EXPECT_EQ(depois.idItemProductPizzaIFood, s.idItemProductPizzaIFood);
    EXPECT_EQ(depois.idProdSubgrupoIFood, s.idProdSubgrupoIFood);
    // Still one pizza after two pushes: the second one updated the stored item instead of adding
    // another.
    EXPECT_EQ(ifood->com([&] { return ifood->pizzas.size(); }), 1u);

    // The clearing removes the pizza from its category and forgets its ids.
    servico->limparBase();
    EXPECT_FALSE(subgrupo().idItemPizzaIFood);
    EXPECT_TRUE(ifood->com([&] { return ifood->categorias.empty(); }));
}

TEST_F(PizzaIFoodPush, WithoutACrustComplementThePushStopsNamingTheSubgroup) {
    pizzaNoBanco(false);
    EXPECT_EQ(mensagem([&] { servico->sincronizar(); }),
              QStringLiteral("É necessário cadastrar pelo menos um complemento do tipo \"Massa\" para o subgrupo \"Geral\" "
                             "sincronizar os multissabores no iFood."));
    // The refused subgroup stays queued, so a push made after a crust is registered can still send
    // it.
    EXPECT_EQ(filaAtual().size(), 1u);
}

}  // namespace

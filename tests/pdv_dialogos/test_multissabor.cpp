/*
 * Checks how several flavours are combined into one pizza, first through the controller and then
 * through its dialog, against a real VendaStore. The fixture builds a pizza with four flavours; a
 * test puts clones of them into a controller, calls save() and reads the resulting items back from
 * the shared sale. Add-on groups come from an in-memory repository, and when one is required the
 * real add-on dialog opens and is answered by simulated clicks. A limit set on the fixture's pizza
 * must come before controller(), which copies it.
 */
#include "app/modules/pdv/components/complementos/informar_complemento_dialog.h"
#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/pdv_dialogos/dialogos_support.h"

#include <QToolButton>

#include <map>

using namespace dialogos;
using namespace testing_ui;

namespace {

// Complement groups by subgroup id.
class FakeComplementos : public IProdComplementoRepositoryLocal {
public:
    // An unknown subgroup gives an empty list, so tests that leave grupos empty confirm without
    // being asked anything. The flag is ignored.
    std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &id, bool) const override {
        auto it = grupos.find(id);
        return it == grupos.end() ? std::vector<ProdComplementoDto>{} : it->second;
    }
    void removerTodosIdIFood(const std::optional<QStringList> &) override {}
    std::map<QString, std::vector<ProdComplementoDto>> grupos;
};

class MultissaborTest : public ::testing::Test {
protected:
    // The sale comes first because the flavour items are created with its id. The order of the
    // list fixes the indices given to escolher(): 0 costs 30, 1 costs 40, 2 costs 50, and 3 costs
    // nothing, for the price check.
    MultissaborTest() {
        venda = std::make_shared<VendaStore>(false, 1);
        pizza = produto("pizza", "Pizza grande", 0);
        pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        ProdMultissaborDto config;
        config.idProduto = "pizza";
        for (const auto &[id, nome, preco] : {std::tuple{"s30", "Mussarela", 30.0}, std::tuple{"s40", "Calabresa", 40.0},
                                              std::tuple{"s50", "Camarão", 50.0}, std::tuple{"s0", "Sem preço", 0.0}}) {
            ProdComposicaoItemDto linha;
            linha.produtoItem = std::make_shared<ProdutoDto>(produto(id, nome, preco));
            // The flavours share one subgroup, so a single entry in grupos reaches them all. It is
            // set before the sale item is made from the product.
            linha.produtoItem->prodSubgrupo.fields.id = QStringLiteral("sub-salgada");
            config.produtosComposicao.push_back(linha);
            sabores.append(VendaItemStoreFactory::novo(*linha.produtoItem, 1, venda->base.value().id));
        }
        pizza.multissabor = config;
    }

    // The callbacks capture the fixture, so a controller must not outlive its test. Several may
    // exist at once, and all of them save into the same sale.
    std::shared_ptr<InformarProdutosMultissaborController> controller() {
        InformarProdutosMultissaborController::Pdv pdv;
        pdv.venda = [this] { return venda.get(); };
        pdv.showDialogInformarComplementos = [this](QWidget *ctx, VendaItemStore &item, QList<ComplementoItemPtr> &opcoes) {
            // Counted before the dialog opens, so a cancelled round counts too.
            ++perguntas;
            return InformarComplementoDialog::show(ctx, item, opcoes, {});
        };
        auto c = std::make_shared<InformarProdutosMultissaborController>(
            std::make_shared<ProdComposicaoService>(complementos), pdv);
        // A later change to one controller's rule or limit leaves the other controllers and the
        // fixture's pizza as they were.
        c->prodMultissabor = pizza;
        return c;
    }

    void escolher(InformarProdutosMultissaborController &c, std::initializer_list<int> indices) {
        // Clones keep the fixture's items out of the controller and let the same index be given
        // twice as two separate entries.
        for (int i : indices) c.adicionarSabor(sabores[i]->clone());
    }

    // Turns a refusal into its message. A call that does not throw gives an empty text, which
    // fails the comparison with the expected message; exceptions of other types pass through to
    // the test framework.
    static QString erroDe(const std::function<void()> &f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    std::shared_ptr<VendaStore> venda;
    ProdutoDto pizza;
    QList<VendaItemPtr> sabores;
    std::shared_ptr<FakeComplementos> complementos = std::make_shared<FakeComplementos>();
    int perguntas = 0;
    SemBeep semBeep;
};

}  // namespace

TEST_F(MultissaborTest, ThreeFlavoursShareTheUnitAndPriceByTheRule) {
    auto c = controller();
    escolher(*c, {0, 1, 2});
    // (30 + 40 + 50) / 3 = 40.
    EXPECT_DOUBLE_EQ(c->valorTotalMultissabor.value(), 40.00) << "proportional";
    EXPECT_DOUBLE_EQ(c->qtdTotalAdicionada(), 3) << "the entries keep quantity 1 until confirmation";
    auto maior = controller();
    // Only this controller changes its rule. It is never saved, so the sale below holds just the
    // items of `c`.
    maior->prodMultissabor.multissabor->formaCalculoMultissabor = EnumFormaCalculoMultissabor::maiorPreco;
    escolher(*maior, {0, 1, 2});
    EXPECT_DOUBLE_EQ(maior->valorTotalMultissabor.value(), 50.00) << "highest price";

    ASSERT_TRUE(c->save(nullptr));
    const auto itens = venda->itens.value();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0]->descricao.value(), "Calabresa") << "the price nearest the mean first";
    // Three shares of 0.33 make 0.99; the first item carries the missing 0.01, so the quantities
    // add up to one whole pizza.
    EXPECT_DOUBLE_EQ(itens[0]->qtd.value(), 0.34);
    EXPECT_DOUBLE_EQ(itens[1]->qtd.value(), 0.33);
    EXPECT_DOUBLE_EQ(itens[2]->qtd.value(), 0.33);
    ASSERT_TRUE(itens[0]->composicao);
    const auto &comp = *itens[0]->composicao;
    EXPECT_EQ(comp.itens.value().size(), 3);
    EXPECT_EQ(comp.idProduto, "pizza");
    EXPECT_EQ(comp.descricao, "Pizza grande");
    EXPECT_EQ(comp.idVenda, venda->base.value().id);
    EXPECT_EQ(comp.tipoProdutoComposicao, EnumTipoProdutoComposicao::multissabor);
    // Compares addresses: the items must share one composition object, not hold equal copies.
    for (const auto &i : itens) EXPECT_EQ(i->composicao.get(), &comp);
    // 0.34 × 40 + 0.33 × 30 + 0.33 × 50 = 13.60 + 9.90 + 16.50 = 40.00. With the extra 0.01 on
    // Mussarela the sum would be 39.90, and on Camarão 40.10.
    EXPECT_DOUBLE_EQ(venda->valorTotalLiquidoItens(), 40.00);
    EXPECT_EQ(perguntas, 0) << "no group with a minimum: nothing asked";
    for (const auto &i : itens) EXPECT_TRUE(i->complementoItensAll().isEmpty());
}

TEST_F(MultissaborTest, ValidationAndOneFlavourAsAnOrdinaryItem) {
    auto c = controller();
    // One controller goes through the refusals in turn, so a failed save() must also leave it
    // usable for the next attempt.
    EXPECT_EQ(erroDe([&] { c->save(nullptr); }), "Nenhum sabor informado.");
    escolher(*c, {3});
    EXPECT_EQ(erroDe([&] { c->save(nullptr); }), "Os sabores devem ter o preço maior que zero.");
    // Removal goes by flavour, not by object: the entry is a clone, yet the fixture's original is
    // enough to find it.
    c->removerSabor(*sabores[3]);
    c->prodMultissabor.multissabor->limiteSabores = 1;
    c->adicionarSabor(sabores[0]->clone());
    c->itensMultissabor = c->itensMultissabor.value() + QList<VendaItemPtr>{sabores[1]->clone()};  // past the buttons
    EXPECT_EQ(erroDe([&] { c->save(nullptr); }), "A quantidade de sabores excedeu o limite do multissabor.");
    EXPECT_TRUE(venda->itens.value().isEmpty()) << "every failure leaves the sale untouched";

    c->removerSabor(*sabores[1]);
    ASSERT_TRUE(c->save(nullptr));
    ASSERT_EQ(venda->itens.value().size(), 1);
    const auto &unico = venda->itens.value()[0];
    EXPECT_FALSE(unico->composicao) << "one flavour: no composition";
    EXPECT_DOUBLE_EQ(unico->qtd.value(), 1);
    EXPECT_DOUBLE_EQ(unico->valorUnitario.value(), 30);
}

TEST_F(MultissaborTest, SameFlavourTwiceAndRemovingTheEarliestEntry) {
    auto c = controller();
    escolher(*c, {1, 0, 1});
    EXPECT_DOUBLE_EQ(c->qtdSabor("s40"), 2);
    // Kept to prove which of the two s40 entries is removed; the size alone would not tell.
    const auto primeira = c->itensMultissabor.value()[0];
    c->removerSabor(*sabores[1]);
    EXPECT_EQ(c->itensMultissabor.value().size(), 2);
    EXPECT_FALSE(c->itensMultissabor.value().contains(primeira)) << "the earliest entry of that flavour goes";
    EXPECT_NE(c->itensMultissabor.value()[0]->base.value().id, c->itensMultissabor.value()[1]->base.value().id);
    c->removerSabor(*sabores[0]);
    EXPECT_DOUBLE_EQ(c->valorTotalMultissabor.value(), 40) << "the same flavour alone costs its price";
}

TEST_F(MultissaborTest, RequiredAddOnsAreAskedAndCopiedToEveryFlavour) {
    ProdComplementoDto borda;
    borda.fields.id = "borda";
    borda.nome = "Borda";
    // The minimum of 1 is what makes save() open the dialog; together with the maximum, exactly
    // one option is taken.
    borda.limiteMinimo = 1;
    borda.limiteMaximo = 1;
    for (const auto &[nome, preco] : {std::pair{"Catupiry", 9.0}, std::pair{"Cheddar", 8.0}}) {
        ProdComplementoItemDto o;
        o.fields.id = QString("o-") + nome;
        o.descricao = QString(nome);
        o.preco = preco;
        borda.itens.push_back(o);
    }
    complementos->grupos["sub-salgada"] = {borda};
    auto c = controller();
    escolher(*c, {0, 1});

    // Cancelled: nothing added, and the next confirmation asks again.
    whenModal([](QWidget *m) { QTest::mouseClick(botao(m, "Btn Cancelar"), Qt::LeftButton); });
    // The click is arranged beforehand because save() does not return until the modal dialog
    // closes.
    EXPECT_FALSE(c->save(nullptr));
    EXPECT_TRUE(venda->itens.value().isEmpty());
    whenModal([](QWidget *m) {
        QTest::mouseClick(m->findChild<QWidget *>("opcao Cheddar"), Qt::LeftButton);
        QTest::mouseClick(botao(m, "Btn Confirmar"), Qt::LeftButton);
    });
    ASSERT_TRUE(c->save(nullptr));
    EXPECT_EQ(perguntas, 2);
    const auto itens = venda->itens.value();
    ASSERT_EQ(itens.size(), 2);
    QStringList ids;
    for (const auto &i : itens) {
        ASSERT_EQ(i->complementoItens().size(), 1);
        EXPECT_EQ(i->complementoItens()[0]->descricao.value(), "Cheddar");
        // Each copy of the add-on points to its own flavour's item, and the ids collected here
        // must differ.
        EXPECT_EQ(i->complementoItens()[0]->idVendaItem, i->base.value().id);
        ids << *i->complementoItens()[0]->base.value().id;
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(c->complementosSelecionados.size(), 1) << "the refused first round left nothing behind";
    // The mean of 30 and 40, plus one border. Both items carry the border; charging it in full on
    // each would give 35 + 16 = 51.
    EXPECT_DOUBLE_EQ(venda->valorTotalLiquidoItens(), 35 + 8) << "one unit: flavours split, the border once";
}

TEST_F(MultissaborTest, DialogButtonsFollowTheLimitAndTheScreenshot) {
    pizza.multissabor->limiteSabores = 2;
    auto c = controller();
    InformarProdutosMultissabor d(c, pizza, sabores.mid(0, 3));
    d.show();
    EXPECT_EQ(d.findChild<QLabel *>("limite sabores")->text(), "Escolha até 2 sabores");
    auto linha = [&](const QString &nome) { return d.findChild<QWidget *>("sabor " + nome); };
    auto mais = [&](const QString &nome) { return linha(nome)->findChild<QToolButton *>("Btn adicionar sabor"); };
    auto menos = [&](const QString &nome) { return linha(nome)->findChild<QToolButton *>("Btn remover sabor"); };
    EXPECT_FALSE(menos("Mussarela")->isEnabled());
    QTest::mouseClick(mais("Mussarela"), Qt::LeftButton);
    QTest::mouseClick(mais("Camarão"), Qt::LeftButton);
    // With two of two taken nothing more can be added, not even a flavour already chosen, while
    // removal stays open only for the chosen ones.
    for (const char *s : {"Mussarela", "Calabresa", "Camarão"}) EXPECT_FALSE(mais(s)->isEnabled()) << s;
    EXPECT_TRUE(menos("Mussarela")->isEnabled());
    EXPECT_FALSE(menos("Calabresa")->isEnabled());
    EXPECT_EQ(linha("Mussarela")->findChild<QLabel *>("qtd sabor")->text(), "1");
    // (30 + 50) / 2 = 40.
    EXPECT_EQ(d.findChild<QLabel *>("valor total multissabor")->text(), ext::money(40));
    EXPECT_EQ(conferirPngModal(&d, "multissabor_dialog.png", {"Mussarela", "Camarão", ext::money(40)}), QStringList());
    EXPECT_TRUE(venda->itens.value().isEmpty()) << "closed without confirming";

    pizza.multissabor->limiteSabores = 1;
    auto um = controller();
    InformarProdutosMultissabor d1(um, pizza, sabores.mid(0, 1));
    EXPECT_EQ(d1.findChild<QLabel *>("limite sabores")->text(), "Escolha até 1 sabor");
    // Zero means no limit: the label is not created at all, and five clicks on the same flavour
    // leave its add button enabled.
    pizza.multissabor->limiteSabores = 0;
    auto livre = controller();
    InformarProdutosMultissabor d0(livre, pizza, sabores.mid(0, 1));
    EXPECT_FALSE(d0.findChild<QLabel *>("limite sabores"));
    d0.show();
    for (int i = 0; i < 5; ++i) QTest::mouseClick(d0.findChild<QToolButton *>("Btn adicionar sabor"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(livre->qtdTotalAdicionada(), 5);
    EXPECT_TRUE(d0.findChild<QToolButton *>("Btn adicionar sabor")->isEnabled());
}

/*
 * Drives the dialog in which add-ons are chosen for a sale item, together with the smaller dialog
 * that creates a new option. The fixture supplies a context of fakes and callbacks whose outcome
 * each test steers through plain fields. Clicks change the selection flags of the caller's own
 * option objects at once, while the sale item changes only when a confirmation passes the group
 * limits. Error dialogs are modal, so their capture is armed before the click that triggers them.
 */
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"
#include "app/modules/pdv/components/complementos/informar_complemento_dialog.h"
#include "app/app_controller.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/pdv_dialogos/dialogos_support.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>

using namespace dialogos;
using namespace testing_ui;

namespace {

// Records each save with its cloud flag instead of storing anything, and answers the record's id,
// or an empty string when it has none.
class FakeComplementoItemService : public IProdComplementoItemService {
public:
    QString save(ProdComplementoItemDto record, bool nuvem) override {
        salvos.push_back({record, nuvem});
        return record.fields.id.value_or(QString());
    }
    std::vector<std::pair<ProdComplementoItemDto, bool>> salvos;
};

// Holds the state behind the dialog's callbacks: the two permission flags are inputs set by a
// test, while pedidos, recalculos and servico->salvos collect what the dialog did.
class ComplementosTest : public ::testing::Test {
protected:
    void SetUp() override { ConnectivityUtils::setOnlineForTesting(true); }
    // Drops the forced connection state, so a test that went offline does not affect the next one.
    void TearDown() override { ConnectivityUtils::setOnlineForTesting(std::nullopt); }

    // The callbacks capture the fixture and read its fields when they are called. A test may
    // therefore change podeCadastrar or concedido after the dialog has been built.
    ComplementosContexto contexto() {
        ComplementosContexto c;
        c.app = app;
        c.complementoItemService = servico;
        c.verificaPodeCadastrar = [this] {
            if (!podeCadastrar) throw OperadorNaoPodeCadastrarItemComplementoException();
        };
        c.solicitarPermissao = [this](QWidget *, const QString &detalhe, const QString &mensagem) {
            // One request adds two entries, the detail first and then the message.
            pedidos << detalhe << mensagem;
            return concedido;
        };
        c.recalcularItensMultissabor = [this](VendaItemComposicaoStore &) { ++recalculos; };
        return c;
    }

    // The assertion leaves this helper only, not the calling test, which goes on after a missing
    // option has been reported.
    static void clicar(QWidget *d, const QString &opcao) {
        auto *linha = d->findChild<QWidget *>(QStringLiteral("opcao ") + opcao);
        ASSERT_TRUE(linha) << opcao.toStdString();
        QTest::mouseClick(linha, Qt::LeftButton);
    }

    // Confirms and answers the error shown, empty when the dialog closed.
    static QString confirmar(InformarComplementoDialog &d) {
        // The capture must be armed before the click, because the error dialog opens while the
        // click is being handled. With no error the text stays empty.
        QString erro;
        capturarErro(erro, &d);
        QTest::mouseClick(botao(&d, "Btn Confirmar"), Qt::LeftButton);
        if (!d.isVisible()) QCoreApplication::processEvents();
        return erro;
    }

    // Builds a chosen option that looks already stored: it has a fixed id and a creation time,
    // which options from opcao are not given.
    static ComplementoItemPtr salva(const QString &grupo, const QString &descricao, double preco, const QString &idItem) {
        auto o = opcao(grupo, descricao, preco, 0, 0, true);
        o->base = BaseStoreFields(QStringLiteral("id-") + descricao, QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        o->idVendaItem = idItem;
        return o;
    }

    std::shared_ptr<AppController> app = std::make_shared<AppController>();
    std::shared_ptr<FakeComplementoItemService> servico = std::make_shared<FakeComplementoItemService>();
    bool podeCadastrar = true;
    bool concedido = false;
    QStringList pedidos;
    int recalculos = 0;
    // As a member it keeps the beep off from the fixture's construction until its destruction.
    SemBeep semBeep;
};

}  // namespace

TEST(ComplementosSubtitulo, TextForEachPairOfLimits) {
    // Each row is minimum, maximum and expected text. With 0/3 only the upper bound is named, with
    // 1/4 both are, and 1/1 uses the singular.
    const std::tuple<double, double, const char *> casos[] = {
        {0, 0, "Escolha os complementos"},      {0, 3, "Escolha até 3 complementos"},
        {1, 4, "Escolha de 1 até 4 complementos"}, {2, 3, "Escolha os complementos"},
        {1, 1, "Escolha 1 complemento"},        {0, 1, "Escolha o complemento"},
        {1, 0, "Escolha os complemento"},
    };
    for (const auto &[minimo, maximo, texto] : casos)
        EXPECT_EQ(textoSubtituloComplementos(minimo, maximo).toStdString(), texto) << minimo << "/" << maximo;
}

TEST_F(ComplementosTest, LimitsAreCheckedOnConfirmationInGroupOrder) {
    auto it = item("p1", "Hambúrguer", 20);
    // Molhos comes first in this list but last among the sorted groups, which lets the checks tell
    // list order from group order.
    QList<ComplementoItemPtr> opcoes{opcao("Molhos", "Barbecue", 2, 1, 1), opcao("Molhos", "Alho", 2, 1, 1),
                                     opcao("bordas", "Catupiry", 5, 0, 3), opcao("bordas", "Cheddar", 5, 0, 3),
                                     opcao("bordas", "Chocolate", 6, 0, 3), opcao("bordas", "Doce de leite", 6, 0, 3),
                                     opcao("Extras", "Ovo", 1.5, 0, 0), opcao("Extras", "Bacon", std::nullopt, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();
    ASSERT_EQ(d.grupos().size(), 3u);
    EXPECT_EQ(d.grupos()[0].nome, "bordas") << "case-insensitive order of names";
    EXPECT_EQ(d.grupos()[2].nome, "Molhos");
    EXPECT_EQ(d.findChild<QWidget *>("grupo Molhos")->findChildren<QRadioButton *>().size(), 2) << "maximum 1: radios";
    EXPECT_EQ(d.findChild<QWidget *>("grupo bordas")->findChildren<QCheckBox *>().size(), 4);

    // Four ticks exceed the maximum of 3 in bordas, while Molhos still has none of its required
    // one. The ticks themselves are accepted, since limits are checked on confirmation.
    for (const char *b : {"Catupiry", "Cheddar", "Chocolate", "Doce de leite"}) clicar(&d, b);
    EXPECT_EQ(confirmar(d), "Número de complementos selecionados em 'bordas' é maior que o máximo permitido.")
        << "both groups fail: the first in name order is named";
    // A second click unticks Chocolate and leaves three in bordas, so the check moves on to
    // Molhos.
    clicar(&d, "Chocolate");
    EXPECT_EQ(confirmar(d), "Número de complementos selecionados em 'Molhos' é menor que o mínimo obrigatório.");
    EXPECT_TRUE(it->complementoItensAll().isEmpty()) << "a refusal changes nothing on the item";

    // A single-choice click moves the choice; it cannot be removed.
    clicar(&d, "Alho");
    clicar(&d, "Barbecue");
    clicar(&d, "Barbecue");
    EXPECT_FALSE(opcoes[1]->selecionado.value());
    EXPECT_TRUE(opcoes[0]->selecionado.value());
    EXPECT_TRUE(confirmar(d).isEmpty());
    EXPECT_EQ(d.answer(), QVariant(true));
    QStringList escolhidos;
    for (const auto &c : it->complementoItens()) escolhidos << c->descricao.value();
    // The chosen options follow the caller's list, so Barbecue comes before the bordas options
    // although its group is shown last.
    EXPECT_EQ(escolhidos, (QStringList{"Barbecue", "Catupiry", "Cheddar", "Doce de leite"})) << "list order";
    for (const auto &c : it->complementoItens()) {
        EXPECT_EQ(c->idVendaItem, it->base.value().id);
        // No creation time yet: these rows are new and have not been stored.
        EXPECT_FALSE(c->base.value().dataHoraCriado.has_value());
    }
    // Barbecue 2, Catupiry 5, Cheddar 5 and Doce de leite 6 make 18.
    EXPECT_DOUBLE_EQ(it->valorComplementosProdutoUnitario(), 18);
    // The item belongs to no composition, so there is nothing to split again.
    EXPECT_EQ(recalculos, 0);
}

// Twelve add-ons of which ten may be chosen, ticked one after another on their
// boxes by the pointer: the ten go on the item; an eleventh is refused.
TEST_F(ComplementosTest, TenAddOnsTickedOneByOneGoOnTheItemAndAnEleventhIsRefused) {
    auto it = item("p1", "Açaí 500ml", 18);
    QList<ComplementoItemPtr> opcoes;
    // Prices run from 1 to 12, so the final total also shows which options were taken. The number
    // is padded to two digits, as in "Adicional 01".
    for (int i = 1; i <= 12; ++i) opcoes << opcao("Adicionais", QStringLiteral("Adicional %1").arg(i, 2, 10, QLatin1Char('0')), i, 0, 10);
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();
    // Pointer clicks need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Finds the box of an option and scrolls it into view. With twelve rows some may lie outside
    // the visible part, where the pointer could not reach them.
    auto caixa = [&](int i) {
        auto *linha = d.findChild<QWidget *>(QStringLiteral("opcao ") + opcoes[i]->descricao.value());
        QCheckBox *c = linha ? linha->findChild<QCheckBox *>() : nullptr;
        // Climbs the parents to the nearest scroll area and stops there; a box outside any scroll
        // area is returned as it is.
        if (c)
            for (QWidget *w = c->parentWidget(); w; w = w->parentWidget())
                if (auto *area = qobject_cast<QScrollArea *>(w)) {
                    area->ensureWidgetVisible(c);
                    break;
                }
        return c;
    };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(::testing::Message() << "add-on " << i + 1);
        pela_janela::clicarNaCaixa(caixa(i));
        // After each tick exactly the options up to i are selected, so a click that also changed
        // another row would fail here.
        for (int j = 0; j < opcoes.size(); ++j) EXPECT_EQ(opcoes[j]->selecionado.value(), j <= i);
        EXPECT_TRUE(caixa(i)->isChecked());
    }
    // The eleventh tick is taken by the box; only the confirmation refuses it, as 11 is above 10.
    pela_janela::clicarNaCaixa(caixa(10));
    EXPECT_EQ(confirmar(d), "Número de complementos selecionados em 'Adicionais' é maior que o máximo permitido.");
    EXPECT_TRUE(it->complementoItensAll().isEmpty());
    // Unticks the eleventh again, which brings the count back to the permitted ten.
    pela_janela::clicarNaCaixa(caixa(10));
    EXPECT_FALSE(opcoes[10]->selecionado.value());
    EXPECT_TRUE(confirmar(d).isEmpty());
    EXPECT_EQ(it->complementoItens().size(), 10);
    EXPECT_DOUBLE_EQ(it->valorComplementosProdutoUnitario(), 55);  // 1 + 2 + ... + 10
}

TEST_F(ComplementosTest, NoMinimumNoMaximumAcceptsNothingAndCancelLeavesTheItem) {
    auto it = item("p1", "Suco", 8);
    QList<ComplementoItemPtr> opcoes{opcao("Extras", "Gelo", std::nullopt, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();
    EXPECT_EQ(d.findChild<QLabel *>("subtitulo")->text(), "Escolha os complementos");
    clicar(&d, "Gelo");
    QTest::mouseClick(botao(&d, "Btn Cancelar"), Qt::LeftButton);
    EXPECT_EQ(d.answer(), QVariant(false));
    // Clicks write straight to the shared option objects and cancelling does not undo them. A
    // caller that needs the old flags has to pass copies.
    EXPECT_TRUE(opcoes[0]->selecionado.value()) << "the flags of the caller's options stay changed";
    EXPECT_TRUE(it->complementoItensAll().isEmpty());

    // Gelo is still selected from the cancelled dialog, so the click below turns it off and the
    // confirmation runs with nothing chosen.
    InformarComplementoDialog vazio(*it, opcoes, contexto());
    vazio.show();
    clicar(&vazio, "Gelo");
    EXPECT_TRUE(confirmar(vazio).isEmpty());
    EXPECT_TRUE(it->complementoItensAll().isEmpty());
}

TEST_F(ComplementosTest, StoredRowsKeepTheirIdentityOrAreMarkedDeleted) {
    auto it = item("p1", "Lanche", 20);
    const QString idItem = *it->base.value().id;
    // The item starts with two live stored rows, one stored row already deleted and one option
    // that was never stored, so each takes a different path on confirmation.
    auto bacon = salva("Adicionais", "Bacon", 3, idItem);
    auto cheddar = salva("Adicionais", "Cheddar", 2, idItem);
    auto antigo = salva("Adicionais", "Tomate", 1, idItem);
    // The fields are copied, changed and assigned back as a whole.
    BaseStoreFields apagado = antigo->base.value();
    apagado.dataHoraDeletado = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
    antigo->base = apagado;
    auto ovo = opcao("Adicionais", "Ovo", 1, 0, 0, true);  // chosen in this sale, never stored
    ovo->idVendaItem = idItem;
    it->setComplementoItens({bacon, cheddar, antigo, ovo});

    // What the counter offers: copies of the chosen rows, then the rest.
    QList<ComplementoItemPtr> opcoes{bacon->clone(), cheddar->clone(), ovo->clone(),
                                     opcao("Adicionais", "Milho", 1, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();
    // Both were selected in the copies, so these clicks untick them. The item's own rows stay
    // selected until the confirmation.
    clicar(&d, "Cheddar");
    clicar(&d, "Ovo");
    // Taken before confirming, to bound the deletion time from below; the comparison later allows
    // one second of slack.
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_TRUE(confirmar(d).isEmpty());

    const auto todos = it->complementoItensAll();
    // Bacon, Cheddar and Tomate remain: complementoItensAll includes rows marked deleted, whereas
    // complementoItens leaves them out.
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[0]->descricao.value(), "Bacon");
    EXPECT_EQ(todos[0]->base.value().id, bacon->base.value().id) << "the stored row's identity";
    EXPECT_EQ(todos[0]->base.value().dataHoraCriado, bacon->base.value().dataHoraCriado);
    EXPECT_FALSE(todos[0]->deletado());
    // Compared by pointer: the row marked deleted is the item's own object, not the copy offered
    // in the dialog.
    EXPECT_EQ(todos[1].get(), cheddar.get()) << "kept rows follow in their former order";
    EXPECT_EQ(todos[2].get(), antigo.get()) << "a row deleted earlier stays as it was";
    EXPECT_EQ(todos[2]->base.value().dataHoraDeletado, apagado.dataHoraDeletado);
    ASSERT_TRUE(cheddar->deletado()) << "an unchosen stored row is kept, marked deleted";
    EXPECT_GE(*cheddar->base.value().dataHoraDeletado, antes.addSecs(-1));
    EXPECT_EQ(it->complementoItens().size(), 1) << "Ovo, never stored, leaves without trace";
    // Only Bacon at 3 counts; the deleted Cheddar and Tomate add nothing.
    EXPECT_DOUBLE_EQ(it->valorComplementosProdutoUnitario(), 3);
}

TEST_F(ComplementosTest, AMultiFlavourItemGetsTheAddOnsOnEveryFlavour) {
    auto a = item("s1", "Calabresa", 40);
    auto b = item("s2", "Mussarela", 30);
    auto composicao = std::make_shared<VendaItemComposicaoStore>();
    // Raw pointers to both flavours, which a and b keep alive for the whole test. Each flavour
    // also points back to the composition, and that link is how the dialog reaches the other one.
    composicao->itens = QList<VendaItemStore *>{a.get(), b.get()};
    a->composicao = composicao;
    b->composicao = composicao;
    QList<ComplementoItemPtr> opcoes{opcao("Borda", "Catupiry", 8, 1, 1), opcao("Borda", "Cheddar", 8, 1, 1)};
    // Opened on the second flavour only, so the add-on found on the first proves that it was
    // spread.
    InformarComplementoDialog d(*b, opcoes, contexto());
    d.show();
    clicar(&d, "Cheddar");
    EXPECT_TRUE(confirmar(d).isEmpty());
    ASSERT_EQ(a->complementoItens().size(), 1);
    ASSERT_EQ(b->complementoItens().size(), 1);
    EXPECT_EQ(a->complementoItens()[0]->descricao.value(), "Cheddar");
    // Each flavour gets a row of its own with its own id, not one shared object.
    EXPECT_NE(a->complementoItens()[0]->base.value().id, b->complementoItens()[0]->base.value().id);
    EXPECT_EQ(a->complementoItens()[0]->idVendaItem, a->base.value().id);
    EXPECT_EQ(b->complementoItens()[0]->idVendaItem, b->base.value().id);
    EXPECT_EQ(recalculos, 1) << "the composition is split again";
}

TEST_F(ComplementosTest, AddingAnOptionChecksDuplicatesAndKeepsTheTextAsTyped) {
    auto it = item("p1", "Lanche", 20);
    QList<ComplementoItemPtr> opcoes{opcao("Molho", "Bacon", 2, 1, 1, true), opcao("Extras", "Ovo", 1, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();

    QString erro;
    whenModal([&](QWidget *m) {
        // A guarded pointer, because the last click in this block closes the dialog.
        const Guardado a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->windowTitle(), "Item complemento");
        EXPECT_EQ(a->precoField()->text(), "0,00");
        // Differs from "Bacon" in case and by a trailing space, yet counts as a duplicate: the
        // comparison ignores both.
        QTest::keyClicks(a->descricaoField()->edit(), "bacon ");
        capturarErro(erro, a);
        QTest::keyClick(a->descricaoField()->edit(), Qt::Key_Return);  // Enter does what CONFIRMAR does
        EXPECT_TRUE(a->isVisible());
        a->descricaoField()->edit()->clear();
        QTest::keyClicks(a->descricaoField()->edit(), " Cebola roxa ");
        a->precoField()->edit()->clear();
        // The letter is dropped and the digits 123450 fill from the cents, giving 1.234,50.
        QTest::keyClicks(a->precoField()->edit(), "1a23450");
        EXPECT_EQ(a->precoField()->text(), "1.234,50");
        a->grab().save(testOutputDir() + "/adicionar_complemento_item_dialog.png");
        QTest::mouseClick(botao(a, "Btn Confirmar"), Qt::LeftButton);
    }, &d);
    QTest::mouseClick(botao(&d, "Btn Adicionar item Molho"), Qt::LeftButton);
    EXPECT_EQ(erro, "Já existe um item com essa descrição.");
    // The dialog works on the caller's list by reference, so the new option appears here without
    // being returned.
    ASSERT_EQ(opcoes.size(), 3) << "joined the caller's list";
    const auto &nova = opcoes.last();
    EXPECT_EQ(nova->descricao.value(), " Cebola roxa ");
    EXPECT_EQ(nova->descricaoComplemento.value(), "Molho");
    EXPECT_EQ(nova->idComplemento, opcoes[0]->idComplemento);
    EXPECT_DOUBLE_EQ(nova->preco.value().value_or(0), 1234.5);
    // The limits come from the group, so the new option obeys the same maximum as its neighbours.
    EXPECT_DOUBLE_EQ(nova->limiteMaximo.value(), 1);
    EXPECT_FALSE(opcoes[0]->selecionado.value()) << "a single-choice group loses its choice";
    EXPECT_TRUE(servico->salvos.empty()) << "not saved without 'Salvar novo item'";
    // Two spaces on purpose: one ends the name prefix, the other is the leading space of the typed
    // text.
    EXPECT_TRUE(d.findChild<QWidget *>("opcao  Cebola roxa "));

    // The same text under another group is accepted, and saved when asked.
    whenModal([&](QWidget *m) {
        auto *a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(a);
        // Molho already has a Bacon, but duplicates are looked for within one group only.
        QTest::keyClicks(a->descricaoField()->edit(), "bacon");
        QTest::mouseClick(a->salvarNovoItem(), Qt::LeftButton);
        QTest::mouseClick(botao(a, "Btn Confirmar"), Qt::LeftButton);
    }, &d);
    QTest::mouseClick(botao(&d, "Btn Adicionar item Extras"), Qt::LeftButton);
    ASSERT_EQ(servico->salvos.size(), 1u);
    EXPECT_EQ(servico->salvos[0].first.descricao, "bacon");
    EXPECT_EQ(servico->salvos[0].first.idComplemento, "grupo-Extras");
    EXPECT_FALSE(servico->salvos[0].second) << "cloud sync is off";
    // Two options at the start plus one from each of the two additions.
    EXPECT_EQ(opcoes.size(), 4);
}

TEST_F(ComplementosTest, AddingAnOptionNeedsRightsAndTheCloudWhenSyncIsOn) {
    auto it = item("p1", "Lanche", 20);
    QList<ComplementoItemPtr> opcoes{opcao("Extras", "Ovo", 1, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    d.show();
    // Changed after the dialog was built, which works because the callback reads the field on each
    // call.
    podeCadastrar = false;
    // The check throws, permission is asked for and refused, so no dialog for a new option opens
    // and none has to be driven.
    QTest::mouseClick(botao(&d, "Btn Adicionar item Extras"), Qt::LeftButton);
    EXPECT_EQ(pedidos, (QStringList{"Permissão concedida para cadastrar item do complemento Extras.",
                                    "Usuário sem permissão para adicionar um novo complemento."}));
    EXPECT_EQ(opcoes.size(), 1) << "a refusal ends the flow silently";

    // podeCadastrar stays false: this time the flow continues because the request is granted.
    concedido = true;
    // The context shares this controller object, so the open dialog sees the change.
    app->baseCentralizada.ativada = true;
    ConnectivityUtils::setOnlineForTesting(false);
    QString erro;
    whenModal([&](QWidget *m) {
        const Guardado a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(a);
        QTest::keyClicks(a->descricaoField()->edit(), "Queijo");
        QTest::mouseClick(a->salvarNovoItem(), Qt::LeftButton);
        // Armed inside the outer driver, because the error opens on top of the dialog for the new
        // option.
        capturarErro(erro, a);
        QTest::mouseClick(botao(a, "Btn Confirmar"), Qt::LeftButton);
        // The error leaves this dialog open, so it must be cancelled for the outer click to
        // return.
        EXPECT_TRUE(a->isVisible());
        QTest::mouseClick(botao(a, "btn cancelar"), Qt::LeftButton);
    }, &d);
    QTest::mouseClick(botao(&d, "Btn Adicionar item Extras"), Qt::LeftButton);
    EXPECT_EQ(erro, "Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação não "
                    "pode ser realizada no momento.");
    // The failed save adds nothing to the list either: an option reaches the sale only after its
    // requested save succeeded.
    EXPECT_TRUE(servico->salvos.empty());
    EXPECT_EQ(opcoes.size(), 1);
}

TEST_F(ComplementosTest, Screenshot) {
    auto it = item("p1", "X-Tudo", 25);
    // Mixes a single-choice group, a limited group and an open one with an option that has no
    // price, so one picture covers the different kinds of row.
    QList<ComplementoItemPtr> opcoes{opcao("Pão", "Brioche", 2, 1, 1, true), opcao("Pão", "Australiano", 3, 1, 1),
                                     opcao("Adicionais", "Bacon", 4, 0, 3, true), opcao("Adicionais", "Ovo", 1.5, 0, 3),
                                     opcao("Adicionais", "Cheddar", 3, 0, 3, true), opcao("Molhos", "Barbecue", std::nullopt, 0, 0)};
    InformarComplementoDialog d(*it, opcoes, contexto());
    // An empty answer means that all three texts were found drawn in the picture.
    EXPECT_EQ(conferirPngModal(&d, "complementos_dialog.png", {"Brioche", "Bacon", "Barbecue"}), QStringList());
}

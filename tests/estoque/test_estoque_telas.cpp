// The manual entry and the cost review driven by clicks and keys through
// their window, over a real database; screenshots under build/screenshots.
#include "app/modules/estoque/components/tela_cheia_dialog.h"
#include "app/modules/estoque/submodules/entrada_manual/components/cadastro_produto_entrada_manual_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/estoque/telas_estoque.h"
#include "tests/support/guardado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

using namespace telas_estoque;

// Opens the pages through the navigator, as the application does, on top of a few stored products
// and a supplier.
class Telas : public TelasEstoque {
public:
    // The base has to run first, because the records are stored in the database it prepares. Arroz
    // is the one with a barcode; the two kinds of feijão share a word, so that a search can match
    // more than one product.
    void SetUp() override {
        TelasEstoque::SetUp();
        arroz_ = salvar(QStringLiteral("Arroz Tipo 1"), {QStringLiteral("7891000100103")});
        feijao_ = salvar(QStringLiteral("Feijão Carioca"));
        feijaoPreto_ = salvar(QStringLiteral("Feijão Preto"));
        alfa_ = fornecedor(QStringLiteral("Alfa Distribuidora"), QStringLiteral("11222333000181"));
    }
    // Waits until the controller has finished loading, so that clicks and keys meet a filled form.
    // The wait is a non-fatal check and the result may be null, so tests should check the pointer
    // before using it.
    EntradaManualCadastroPage *abrirFormulario() {
        nav_->push(QStringLiteral("/teste_estoque/entrada_manual/adicionar"));
        auto *p = pagina<EntradaManualCadastroPage>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return p && !p->controller().loading.value(); }));
        return p;
    }
    // The picker page on top is closed with the record.
    void escolherNaBusca(const QString &rota, const QVariant &registro) {
        // A fatal check here leaves only this helper; the calling test goes on. The record given
        // to popPage becomes the result that the page below was waiting for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath().endsWith(rota); })) << nav_->currentPath().toStdString();
        nav_->popPage(nav_->currentPage(), registro);
    }

    // Kept as stored, so that tests can query the database by their keys.
    ProdutoDto arroz_, feijao_, feijaoPreto_;
    FornecedorDto alfa_;
};

TEST_F(Telas, ManualEntryFormByKeys) {
    auto *page = abrirFormulario();
    ASSERT_TRUE(page);
    auto *lista = page->listagem();
    auto *painel = page->adicionarItem();
    ASSERT_TRUE(lista && painel) << "a wide window shows the list and the add-item panel side by side";
    EXPECT_EQ(lista->nomeFornecedor()->text(), QStringLiteral("Nenhum fornecedor informado"));
    EXPECT_TRUE(textos(lista).contains(QStringLiteral("Nenhum produto adicionado.")));
    EXPECT_EQ(lista->total()->text(), ext::money(0));
    // The cost review stays out of reach until the entry has an item.
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());
    // There is nothing stored yet to delete; the button shows when a stored entry is opened.
    EXPECT_FALSE(page->botaoExcluir()->isVisible());
    // Focus arrives through the event loop, so it is waited for rather than read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); }));
    screenshot(host_.get(), QStringLiteral("entrada_manual_vazia"));

    // Supplier.
    clicar(lista->botaoFornecedor());
    escolherNaBusca(QStringLiteral("fornecedor/buscar"), QVariant::fromValue(alfa_));
    EXPECT_EQ(lista->nomeFornecedor()->text(), QStringLiteral("Alfa Distribuidora"));
    EXPECT_EQ(lista->botaoFornecedor()->text(), QStringLiteral("Alterar"));

    // A barcode read while no field has the focus, then Enter.
    QTest::mouseClick(painel, Qt::LeftButton, {}, QPoint(painel->width() / 2, painel->height() - 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->hasFocus(); }));
    // The keys go to the panel, not to the field, as they do with a barcode reader when no field
    // is active; the text still has to land in the search.
    digitar(painel, QStringLiteral("7891000100103"));
    EXPECT_EQ(painel->busca()->text(), QStringLiteral("7891000100103"));
    // Editing works from the panel too: the last digit is removed and typed again, which leaves
    // the same code for Enter.
    QTest::keyClick(painel, Qt::Key_Backspace);
    digitar(painel, QStringLiteral("3"));
    QTest::keyClick(painel, Qt::Key_Return);
    ASSERT_TRUE(painel->produtoEscolhido());
    EXPECT_EQ(painel->busca()->text(), QStringLiteral("Arroz Tipo 1"));
    // A chosen product locks the search field, and the button to register gives way to the one
    // that removes the choice.
    EXPECT_TRUE(painel->busca()->edit()->isReadOnly());
    EXPECT_FALSE(painel->busca()->botaoCadastrar()->isVisible());
    EXPECT_TRUE(painel->busca()->botaoRemover()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->custo()->edit()->hasFocus(); }));

    // Cost typed from the right, then the quantity: 2,5 on a unit without decimals is 3.
    painel->custo()->edit()->selectAll();
    // Digits enter from the right with two decimals: 1, 12, 125 and 1250 stand for 0,01, 0,12,
    // 1,25 and 12,50.
    digitar(painel->custo()->edit(), QStringLiteral("1250"));
    EXPECT_EQ(painel->custo()->text(), QStringLiteral("12,50"));
    QTest::keyClick(painel->custo()->edit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->quantidade()->edit()->hasFocus(); }));
    // Lets the events left by the change of focus run before the first key arrives.
    QTest::qWait(20);
    digitar(painel->quantidade()->edit(), QStringLiteral("2,5"));
    QTest::keyClick(painel->quantidade()->edit(), Qt::Key_Return);
    ASSERT_EQ(lista->linhas().size(), 1);
    EXPECT_TRUE(lista->linhas()[0].contains(QStringLiteral("3 UN x ") + ext::money(12.5))) << lista->linhas()[0].join('|').toStdString();
    // The quantity of 3 after rounding times 12.50, not the 2.5 that was typed.
    EXPECT_EQ(lista->total()->text(), ext::money(37.5));
    EXPECT_TRUE(lista->botaoGerenciaCustos()->isEnabled());
    EXPECT_FALSE(painel->produtoEscolhido());
    // A successful add clears the panel for the next product.
    EXPECT_EQ(painel->custo()->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); })) << "ready for the next product";

    // Two matches: the suggestions list both; a click chooses one.
    digitar(painel->busca()->edit(), QStringLiteral("feijao"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->sugestoes()->isVisible(); }));
    EXPECT_EQ(painel->busca()->textosSugestoes(), (QStringList{"Feijão Carioca", "Feijão Preto"}));
    QString erro;
    // Prepared before Enter, which raises the error; its text ends up in erro.
    fecharErro(&erro);
    QTest::keyClick(painel->busca()->edit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }));
    EXPECT_EQ(erro, QStringLiteral("Mais de um produto encontrado.\nSelecione qual deseja inserir."));
    EXPECT_FALSE(painel->produtoEscolhido());
    // Qt reports keyboard focus only inside the active window, so the window is made active again
    // after the error has closed.
    reativar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); })) << "the focus comes back to the field";
    // Added to the text that is still in the field: "feijao pre" leaves a single match.
    digitar(painel->busca()->edit(), QStringLiteral(" pre"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->textosSugestoes() == QStringList{"Feijão Preto"}; }));
    auto *sug = painel->busca()->sugestoes();
    // Item views take mouse events on their viewport, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(sug->viewport(), Qt::LeftButton, {}, sug->visualItemRect(sug->item(0)).center());
    ASSERT_TRUE(painel->produtoEscolhido());
    EXPECT_EQ(painel->produtoEscolhido()->descricao, QStringLiteral("Feijão Preto"));
    // A cost of zero is refused under the field, nothing reaches the entry.
    clicar(painel->botaoAdicionar());
    EXPECT_EQ(lista->linhas().size(), 1);
    EXPECT_EQ(painel->custo()->errorText(), QStringLiteral("O valor deve ser maior que 0"));
    painel->custo()->edit()->setFocus();
    painel->custo()->edit()->selectAll();
    // Entered from the right, 800 is 8,00.
    digitar(painel->custo()->edit(), QStringLiteral("800"));
    painel->quantidade()->edit()->setFocus();
    QTest::qWait(20);
    // The dot separates thousands: this is 1500 units, not one and a half.
    digitar(painel->quantidade()->edit(), QStringLiteral("1.500"));
    clicar(painel->botaoAdicionar());
    ASSERT_EQ(lista->linhas().size(), 2);
    EXPECT_TRUE(lista->linhas()[1].contains(QStringLiteral("1.500 UN x ") + ext::money(8))) << lista->linhas()[1].join('|').toStdString();

    // "Cadastrar": the quick registration, with the cost and quantity received.
    digitar(painel->busca()->edit(), QStringLiteral("Café Especial"));
    // Set up before the click that opens the dialog, because that click returns only once the
    // dialog has closed. A fatal check inside leaves just this function.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado dialogo = d->findChild<CadastroProdutoEntradaManualDialog *>();
        ASSERT_TRUE(dialogo);
        EXPECT_EQ(dialogo->descricao()->text(), QStringLiteral("Café Especial"));
        EXPECT_EQ(dialogo->unidade()->text(), QStringLiteral("UN"));
        EXPECT_EQ(dialogo->grupo()->text(), QStringLiteral("Geral")) << "the only group and its only subgroup";
        EXPECT_EQ(dialogo->subgrupo()->text(), QStringLiteral("Geral"));
        dialogo->custo()->edit()->setFocus();
        dialogo->custo()->edit()->selectAll();
        // 20,00 each; with the quantity of 4 below, this row adds 80 to the total.
        digitar(dialogo->custo()->edit(), QStringLiteral("2000"));
        dialogo->quantidade()->edit()->setFocus();
        QTest::qWait(20);
        digitar(dialogo->quantidade()->edit(), QStringLiteral("4"));
        screenshot(d, QStringLiteral("entrada_manual_cadastrar_produto"));
        // The capital B matters: object names are compared by case, and the question windows use
        // "btn confirmar".
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("Btn Confirmar")));
    });
    clicar(painel->busca()->botaoCadastrar());
    ASSERT_EQ(lista->linhas().size(), 3);
    EXPECT_TRUE(lista->linhas()[2].contains(QStringLiteral("Café Especial")));
    // The product is stored right away with a sale price of zero, even though the entry itself is
    // stored much later, if at all.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM produto WHERE descricao = 'Café Especial' AND preco_venda = 0").toInt(), 1);

    // Remove the second row; the others stay.
    clicar(lista->botoesRemover().at(1));
    // Position 1 is Feijão Preto, between arroz and the product just registered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->linhas().size() == 2; }));
    EXPECT_TRUE(lista->linhas()[0].contains(QStringLiteral("Arroz Tipo 1")));
    EXPECT_TRUE(lista->linhas()[1].contains(QStringLiteral("Café Especial")));
    // 3 x 12.50 for arroz and 4 x 20.00 for the café: 117.50.
    EXPECT_EQ(lista->total()->text(), ext::money(37.5 + 80));
    screenshot(host_.get(), QStringLiteral("entrada_manual_formulario"));

    // Back with changes: the discard sheet; "Continuar editando" keeps the form.
    testing_ui::whenModal([&](QWidget *s) { clicar(s->findChild<QAbstractButton *>(QStringLiteral("btn continuar sheet"))); });
    // Escape stands for going back. The sheet's answer has to be set up first, as the sheet opens
    // while the key is being handled.
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_EQ(nav_->currentPage(), page);
    testing_ui::whenModal([&](QWidget *s) { clicar(s->findChild<QAbstractButton *>(QStringLiteral("btn descartar sheet"))); });
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pagina<EntradaManualCadastroPage>(); }));
    // Only the review writes the entry, so discarding the form has nothing to undo there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada").toInt(), 0) << "the form stores nothing itself";
}

TEST_F(Telas, FinishedThroughTheCostReview) {
    auto *page = abrirFormulario();
    auto *painel = page->adicionarItem();
    auto *lista = page->listagem();
    // An entry without supplier asks for one; "VOLTAR" keeps the form.
    painel->busca()->edit()->setFocus();
    digitar(painel->busca()->edit(), QStringLiteral("7891000100103"));
    QTest::keyClick(painel->busca()->edit(), Qt::Key_Return);
    painel->custo()->edit()->selectAll();
    // 1000 from the right is a cost of 10,00, the base of the margins worked out below.
    digitar(painel->custo()->edit(), QStringLiteral("1000"));
    painel->quantidade()->edit()->setFocus();
    QTest::qWait(20);
    digitar(painel->quantidade()->edit(), QStringLiteral("5"));
    QTest::keyClick(painel->quantidade()->edit(), Qt::Key_Return);
    ASSERT_EQ(lista->linhas().size(), 1);
    QString pergunta;
    // The question's text is copied out for the check after the click, when the window has already
    // closed.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        pergunta = textos(d);
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn cancelar")));
    });
    clicar(lista->botaoGerenciaCustos());
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Ops!"))) << pergunta.toStdString();
    EXPECT_EQ(nav_->currentPage(), page);

    // With the supplier chosen from the question, the review opens.
    testing_ui::whenModal([&](QWidget *d) { clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar"))); });
    clicar(lista->botaoGerenciaCustos());
    escolherNaBusca(QStringLiteral("fornecedor/buscar"), QVariant::fromValue(alfa_));
    // Declared outside the wait because the review is opened twice, and the second opening is
    // another page.
    Guardado<GerenciaCustoPage> review = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (review = pagina<GerenciaCustoPage>()) != nullptr; }));
    // The table may come after the page itself, so it is waited for on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return review->large() != nullptr; }));
    auto *tabela = review->large();
    ASSERT_EQ(tabela->linhas(), 1);
    // The colour is part of the label's rich text, so it is looked for there and not in a palette.
    EXPECT_TRUE(tabela->celulaPrecoCusto(0)->text().contains(QStringLiteral("#D32F2F"))) << "a higher cost in red";

    // Margin and price follow each other, typed from the right.
    const Guardado margem = tabela->campoMargem(0);
    const Guardado preco = tabela->campoPrecoVenda(0);
    reativar();
    clicar(margem);
    // The selection comes a moment after the click. Keys sent earlier could be added to the old
    // text instead of replacing it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return margem->selectedText() == margem->text(); })) << "the whole text is selected";
    // A margin of 50,00 on a cost of 10,00 gives a price of 15,00.
    digitar(margem, QStringLiteral("5000"));
    EXPECT_EQ(margem->text(), QStringLiteral("50,00"));
    EXPECT_EQ(preco->text(), QStringLiteral("15,00"));
    clicar(preco);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preco->selectedText() == preco->text(); }));
    // The other way round: a price of 20,00 on a cost of 10,00 is a margin of 100,00.
    digitar(preco, QStringLiteral("2000"));
    EXPECT_EQ(margem->text(), QStringLiteral("100,00"));
    QTest::keyClick(preco, Qt::Key_Return);
    EXPECT_FALSE(preco->hasFocus()) << "Enter on the last row leaves the field";
    screenshot(host_.get(), QStringLiteral("gerencia_custo_larga"));

    // Leaving without finishing keeps the form as it was; then finish.
    testing_ui::whenModal([&](QWidget *s) { clicar(s->findChild<QAbstractButton *>(QStringLiteral("btn descartar sheet"))); });
    // Going back from the review returns to the form, where the entry is still complete; nothing
    // has been stored.
    QTest::keyClick(review, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPage() == page; }));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada").toInt(), 0);
    clicar(lista->botaoGerenciaCustos());
    // Taken again after reopening, because the first review page has been closed. The table is
    // part of the same wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (review = pagina<GerenciaCustoPage>()) != nullptr && review->large(); }));
    // The margin of 100,00 typed in the first review was dropped with it and must not leak into
    // this one.
    EXPECT_EQ(review->large()->campoMargem(0)->text(), QStringLiteral("0,00")) << "a fresh review keeps the product's margin";
    QString aviso;
    // The margin is now zero, so finishing asks first; this time the question is accepted.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        aviso = textos(d);
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar")));
    });
    clicar(review->botaoFinalizar());
    EXPECT_TRUE(aviso.contains(QStringLiteral("Existe produto com margem menor ou igual a zero."))) << aviso.toStdString();
    // Finishing may take a while, hence the longer limit. It closes the review and the form
    // together and ends on the start page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/"); }, 8000)) << nav_->currentPath().toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada WHERE data_hora_deletado IS NULL").toInt(), 1);
    EXPECT_EQ(estoque(arroz_), 5);
    // Finishing also writes the entry's cost back to the product: 10, along with the 5 units of
    // stock above.
    EXPECT_EQ(scalar("SELECT preco_custo FROM produto WHERE id_produto = ?", {*arroz_.fields.id}).toDouble(), 10);
}

}  // namespace

namespace {

// The cost review opened on its own with an entry of three items.
class Revisao : public Telas {
public:
    // The width is set before the page opens, so that the first layout built is already the one
    // the test wants. The review gets its entry as an argument, without passing through the form.
    GerenciaCustoPage *abrirRevisao(int largura) {
        host_->resize(largura, 700);
        entrada_ = EntradaFactory::newStore(EnumTipoEntrada::manual);
        entrada_->fornecedor = FornecedorFactory::fromDto(alfa_);
        auto item = [&](const ProdutoDto &p, double custo) {
            // The prices go into a copy held by the item; the stored product isn't touched until
            // the review is finished. They agree with each other: 8 with a margin of 25 makes 10.
            ProdutoDto comPreco = p;
            comPreco.precoCusto = 8;
            comPreco.margem = 25;
            comPreco.precoVenda = 10;
            return std::make_shared<EntradaItemStore>(BaseStoreFields(), *entrada_->base.id, 2, custo, std::nullopt, std::nullopt,
                                                      std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(comPreco)));
        };
        // Arroz appears twice, at 6 and at 7. The review shows one row for each product, so these
        // three items make two rows, and 7 is the cost used for arroz.
        entrada_->itens = QList<EntradaItemPtr>{item(arroz_, 6), item(feijao_, 8), item(arroz_, 7)};
        QVariantMap args{{QStringLiteral("entrada"), QVariant::fromValue(entrada_)}};
        auto *p = abrir<GerenciaCustoPage>(QStringLiteral("gerencia_custo"), args);
        // Either layout will do here; the tests check which one the width gave.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p && (p->large() || p->small()); }));
        return p;
    }
    // Shared with the page through its arguments, so test and page work on the same entry.
    EntradaStorePtr entrada_;
};

TEST_F(Revisao, SmallLayoutKeypadFilterAndTheMarginQuestion) {
    auto *page = abrirRevisao(700);
    ASSERT_TRUE(page->small()) << "700 wide is the small layout";
    auto *lista = page->small();
    // Three items, two rows: both entries of arroz share the first.
    ASSERT_EQ(lista->linhas(), 2);
    // The cost of 7 is below the product's 8.
    EXPECT_TRUE(textos(lista->tile(0)).contains(QStringLiteral("#1565C0"))) << "a lower cost in blue";
    EXPECT_TRUE(lista->tile(0)->findChild<QToolButton *>(QStringLiteral("btn info"))->isVisibleTo(lista->tile(0)));

    // The same-products dialog lists both costs and marks the one used.
    QString iguais;
    // Answered with cancel, since the dialog is here to be read and not to change anything.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        iguais = textos(d);
        screenshot(d, QStringLiteral("gerencia_custo_produtos_iguais"));
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn cancelar")));
    });
    clicar(lista->tile(0)->findChild<QToolButton *>(QStringLiteral("btn info")));
    EXPECT_TRUE(iguais.contains(ext::money(6) + QStringLiteral("|") + ext::money(7) + QStringLiteral(" (Utilizado)")))
        << iguais.toStdString();

    // The keypad, typed from the right: 1, 2, 5, 0 make 12,50; M, 5, 0 a margin of 0,50 %.
    double precoFinal = 0;
    // Runs when the click on the second tile, further down, opens the dialog.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado dlg = qobject_cast<GerenciaCustoInformarPrecoVendaDialog *>(d);
        ASSERT_TRUE(dlg);
        // Keys go to whatever holds the focus in the dialog, or to the dialog itself when nothing
        // does. The three digits make 1,25.
        for (const char *k : {"1", "2", "5"}) QTest::keyClicks(d->focusWidget() ? d->focusWidget() : d.data(), QString::fromLatin1(k));
        QAbstractButton *zero = nullptr;
        // Looks among the buttons of the keypad alone, so that no other button showing a 0 is
        // taken.
        for (auto *b : d->findChild<QWidget *>(QStringLiteral("teclado"))->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("0")) zero = b;
        // The button adds a digit just as a key does: 1,25 becomes 12,50.
        clicar(zero);  // the keypad's own 0
        EXPECT_DOUBLE_EQ(dlg->precoVenda(), 12.5);
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("valor P"))->text(), ext::money(12.5));
        screenshot(d, QStringLiteral("gerencia_custo_teclado"));
        // M moves the typing from the price to the margin. The digits that follow replace the old
        // margin: 50 is 0,50.
        QTest::keyClick(d, Qt::Key_M);
        EXPECT_EQ(dlg->selecionado(), 2);
        QTest::keyClicks(d->focusWidget() ? d->focusWidget() : d.data(), QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(dlg->margem(), 0.5);
        // Copied out because the dialog is gone after Enter.
        precoFinal = dlg->precoVenda();
        QTest::keyClick(d, Qt::Key_Return);
    });
    clicar(lista->tile(1));
    // Compared exactly, because the row must receive the dialog's own value and not one rounded
    // for display.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->controller().gerenciaCustosDisplay.value()[1]->precoVenda.value() == precoFinal; }));
    // The cost of feijão is 8, so a margin of 0.5 % gives 8.04; the 12.50 typed before is
    // overridden by it.
    EXPECT_DOUBLE_EQ(precoFinal, 8 * 1.005);
    EXPECT_TRUE(textos(lista->tile(1)).contains(ext::money(precoFinal)));
    screenshot(host_.get(), QStringLiteral("gerencia_custo_pequena"));

    // A price of zero asks first; "VOLTAR" keeps the dialog, "CONTINUAR" answers it.
    int perguntas = 0;
    // Handlers are nested in the order in which the windows open. Each one has to be in place
    // before the key or click that opens its window, as that call doesn't return until the window
    // has closed.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        QTest::keyClicks(d->focusWidget() ? d->focusWidget() : d.data(), QStringLiteral("00"));
        testing_ui::whenModal([&](Guardado<QWidget> q) {
            ++perguntas;
            EXPECT_TRUE(textos(q).contains(QStringLiteral("Item com valor zerado")));
            clicar(q->findChild<QAbstractButton *>(QStringLiteral("btn cancelar")));
            testing_ui::whenModal([&](QWidget *q2) {
                ++perguntas;
                clicar(q2->findChild<QAbstractButton *>(QStringLiteral("btn confirmar")));
            }, d);
            // The second Enter is delayed because the first question is still closing at this
            // point and the first Enter hasn't returned yet.
            QTimer::singleShot(50, d, [d] { QTest::keyClick(d, Qt::Key_Return); });
        }, d);
        QTest::keyClick(d, Qt::Key_Return);
    });
    clicar(lista->tile(0));
    // One refused and one accepted: a refusal must not count as an answer for the next Enter.
    EXPECT_EQ(perguntas, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->controller().gerenciaCustosDisplay.value()[0]->precoVenda.value() == 0; }));
    // A price of 0 on a cost of 7 loses the whole cost: (0 - 7) / 7 is -100 %.
    EXPECT_DOUBLE_EQ(page->controller().gerenciaCustosDisplay.value()[0]->margem.value(), -100);

    // The filter keeps the rows whose cost changed.
    clicar(page->botaoFiltros());
    ASSERT_TRUE(page->painelFiltros());
    clicar(page->painelFiltros()->findChild<QRadioButton *>(QStringLiteral("Somente com preço de custo alterado")));
    clicar(page->painelFiltros()->painel()->filtrarButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->painelFiltros(); }));
    // Arroz is left, its cost having gone from 8 to 7.
    EXPECT_EQ(lista->linhas(), 1) << "the feijão kept its cost of 8";

    // "Finalizar" asks about margins of zero or less among the rows shown.
    QString aviso;
    // Escape counts as a refusal: the review stays open and nothing is stored.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        aviso = textos(d);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    clicar(page->botaoFinalizar());
    EXPECT_TRUE(aviso.contains(QStringLiteral("Existe produto com margem menor ou igual a zero. Deseja continuar mesmo assim?")))
        << aviso.toStdString();
    EXPECT_EQ(nav_->currentPage(), page);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada").toInt(), 0);
    testing_ui::whenModal([&](QWidget *d) { clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar"))); });
    clicar(page->botaoFinalizar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/"); }, 8000));
    // All three items are stored although the filter was hiding the feijão row: it limits what is
    // shown, not what is finished.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada_item").toInt(), 3);
    // The cost marked as used in the dialog, not the 6 of the first item.
    EXPECT_EQ(scalar("SELECT preco_custo FROM produto WHERE id_produto = ?", {*arroz_.fields.id}).toDouble(), 7);
    EXPECT_EQ(scalar("SELECT preco_venda FROM produto WHERE id_produto = ?", {*arroz_.fields.id}).toDouble(), 0);
    // Both items of arroz count, with 2 units each.
    EXPECT_EQ(estoque(arroz_), 4);
}

TEST_F(Revisao, LayoutFollowsTheWidthAndKeepsTheTypedValues) {
    // One unit wider than the other test: 700 is the last width with the small layout.
    auto *page = abrirRevisao(701);
    ASSERT_TRUE(page->large()) << "701 wide is the large layout";
    const Guardado margem = page->large()->campoMargem(0);
    clicar(margem);
    QTest::qWait(20);
    // 1000 from the right is a margin of 10,00.
    digitar(margem, QStringLiteral("1000"));
    QTest::keyClick(margem, Qt::Key_Return);
    EXPECT_TRUE(page->large()->campoMargem(1)->hasFocus()) << "Enter goes down the column";
    // Each width has its own widgets, so the row is read again through small() and large() after
    // every change. The typed margin has to survive both, which means it can't live in the field
    // alone.
    host_->resize(600, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->small() != nullptr; }));
    EXPECT_TRUE(textos(page->small()->tile(0)).contains(QStringLiteral("Margem: ") + ext::percent(10)));
    host_->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->large() != nullptr; }));
    EXPECT_EQ(page->large()->campoMargem(0)->text(), QStringLiteral("10,00"));

    // Emptying a price makes it 0, shows "0,00" and a margin of -100 in red.
    const Guardado preco = page->large()->campoPrecoVenda(0);
    clicar(preco);
    QTest::qWait(20);
    // The click has selected the whole price, so one Backspace empties the field.
    QTest::keyClick(preco, Qt::Key_Backspace);
    EXPECT_EQ(preco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(page->large()->campoMargem(0)->text(), QStringLiteral("-100,00"));
    // Here the colour comes from the field's palette, unlike the cost label, whose colour is in
    // its text.
    EXPECT_EQ(page->large()->campoMargem(0)->palette().color(QPalette::Text), QColor(0xD3, 0x2F, 0x2F));
    screenshot(host_.get(), QStringLiteral("gerencia_custo_larga_margem_negativa"));

    // A failed finalisation leaves the page with its values; the next one runs again.
    db_->execute(QStringLiteral("CREATE TRIGGER falha_entrada BEFORE INSERT ON entrada BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    QString erro;
    // Two windows come one after the other: the margin question, due to the -100, and then the
    // error. The second is prepared only after the first has been accepted.
    testing_ui::whenModal([&](QWidget *d) {
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar")));
        fecharErro(&erro);
    });
    clicar(page->botaoFinalizar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }, 8000));
    EXPECT_TRUE(erro.contains(QStringLiteral("disco cheio"))) << erro.toStdString();
    EXPECT_EQ(nav_->currentPage(), page);
    // The typed price of zero is still there, so the user can try again without redoing the
    // review.
    EXPECT_EQ(page->large()->campoPrecoVenda(0)->text(), QStringLiteral("0,00"));
    // Has to go before the second attempt, which would otherwise be refused in the same way.
    db_->execute(QStringLiteral("DROP TRIGGER falha_entrada"));
    testing_ui::whenModal([&](QWidget *d) { clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar"))); });
    clicar(page->botaoFinalizar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/"); }, 8000));
    // Exactly one: the failed attempt left no row behind and didn't block the next one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM entrada").toInt(), 1);
}

TEST_F(Telas, ListOfManualEntries) {
    // Opened on an empty database first, to see the list without rows.
    auto *lista = abrir<EntradaManualBuscaPage>(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lista->controller().loading.value(); }));
    EXPECT_TRUE(lista->linhas().isEmpty());
    EXPECT_TRUE(textos(lista).contains(QStringLiteral("Nenhum registro encontrado.")));
    EXPECT_FALSE(lista->botaoFiltros()->isVisible()) << "a large window keeps the filters beside the list";
    ASSERT_TRUE(lista->filtrosVisiveis());

    // Two stored entries: one of today, one 91 days old.
    auto gravar = [&](const QDateTime &quando, double custo) {
        EntradaDto e = entrada(alfa_, {item(arroz_, 2, custo)}, quando);
        db_->transaction([&](Transaction &txn) { entradas_.saveInTransaction(e, txn); });
        return e;
    };
    // Its total is 2 x 5, the 10 that the first row must show.
    const auto hoje = gravar(QDateTime::currentDateTime(), 5);
    gravar(QDateTime::currentDateTime().addDays(-91), 3);
    clicar(lista->filtrosVisiveis()->painel()->filtrarButton());
    ASSERT_EQ(lista->linhas().size(), 1) << "the three-month preset leaves the old one out";
    EXPECT_TRUE(lista->linhas()[0].contains(ext::money(10)));
    // The chip is picked by its position among the panel's buttons, so a button added or moved
    // before it shifts this index.
    clicar(lista->filtrosVisiveis()->findChildren<QPushButton *>().at(5));  // the one-year chip
    clicar(lista->filtrosVisiveis()->painel()->filtrarButton());
    ASSERT_EQ(lista->linhas().size(), 2);
    EXPECT_TRUE(lista->filtrosVisiveis()) << "the side panel stays";
    screenshot(host_.get(), QStringLiteral("entrada_manual_lista"));

    // A start after the end is refused under the field and the rows stay.
    lista->periodo().setDataHoraInicial(QDateTime::currentDateTime().addDays(1));
    lista->periodo().setDataHoraFinal(QDateTime::currentDateTime());
    clicar(lista->filtrosVisiveis()->painel()->filtrarButton());
    EXPECT_TRUE(textos(lista->filtrosVisiveis()).contains(QStringLiteral("Data inicial maior que a data final.")))
        << textos(lista->filtrosVisiveis()).toStdString();
    // A refused period must not empty the list.
    EXPECT_EQ(lista->linhas().size(), 2);

    // A row opens its entry; deleting it there removes the row.
    clicar(lista->linha(0));
    Guardado<EntradaManualCadastroPage> form = nullptr;
    // The pointer is taken anew at each try, and the form counts as ready only when its entry has
    // loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (form = pagina<EntradaManualCadastroPage>()) && !form->controller().loading.value(); }));
    EXPECT_TRUE(form->botaoExcluir()->isVisible());
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        EXPECT_TRUE(textos(d).contains(QStringLiteral("Excluir a entrada?")));
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar")));
    });
    clicar(form->botaoExcluir());
    // The form closes itself after the deletion and the list comes back already updated, without
    // applying the filter again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPage() == lista; }, 8000));
    EXPECT_EQ(lista->linhas().size(), 1);
    EXPECT_EQ(estoque(arroz_), 0) << "the stock the entry had added is taken back";
    // Deleting only marks the row: with the second argument true it is still found, and it carries
    // the time of deletion.
    EXPECT_TRUE(entradas_.getById(hoje.fields.id, true)->fields.dataHoraDeletado);

    // A small window: the filters open as a drawer that closes after applying.
    host_->resize(700, 700);
    // At this width the filters no longer fit beside the list, so the button that opens them
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->botaoFiltros()->isVisible(); }));
    EXPECT_FALSE(lista->filtrosVisiveis());
    clicar(lista->botaoFiltros());
    ASSERT_TRUE(lista->filtrosVisiveis());
    // The one-year period reaches back to the entry of 91 days ago, the only one left.
    lista->periodo().set1A();
    clicar(lista->filtrosVisiveis()->painel()->filtrarButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lista->filtrosVisiveis(); }));
    EXPECT_EQ(lista->linhas().size(), 1);
    EXPECT_EQ(nav_->currentPage(), lista);
}

// A quantity that the product's decimals turn into zero is refused at the
// add, where it was typed, not when the entry is finished.
TEST_F(Telas, AQuantityThatRoundsToZeroIsRefusedAtTheAdd) {
    // Up to the quantity this follows the same path as an ordinary add: barcode, cost, then Enter
    // from field to field.
    auto *page = abrirFormulario();
    ASSERT_TRUE(page);
    auto *painel = page->adicionarItem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); }));
    digitar(painel->busca()->edit(), QStringLiteral("7891000100103"));
    QTest::keyClick(painel->busca()->edit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->custo()->edit()->hasFocus(); }));
    painel->custo()->edit()->selectAll();
    // 5,00, a valid cost, so that only the quantity can be refused.
    digitar(painel->custo()->edit(), QStringLiteral("500"));
    QTest::keyClick(painel->custo()->edit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->quantidade()->edit()->hasFocus(); }));
    QTest::qWait(20);
    // On a unit without decimals 0,4 becomes 0, while 2,5 in the form's own test becomes 3.
    digitar(painel->quantidade()->edit(), QStringLiteral("0,4"));
    QString erro;
    // The refusal comes in an error window, not under the field as with a cost of zero, so it must
    // be prepared before Enter.
    fecharErro(&erro);
    QTest::keyClick(painel->quantidade()->edit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }));
    EXPECT_EQ(erro, QStringLiteral("Quantidade deve ser maior que zero: este produto não usa casas decimais."));
    EXPECT_TRUE(page->listagem()->linhas().isEmpty());
    EXPECT_EQ(painel->quantidade()->text(), QStringLiteral("0,4")) << "the fields keep what was typed";
    // The product stays chosen too, so correcting the quantity is enough.
    EXPECT_TRUE(painel->produtoEscolhido());
    screenshot(host_.get(), QStringLiteral("entrada_manual_quantidade_zerada"));
}

// The quick registration checks the item before it saves the product: a
// refused quantity saves nothing and keeps the dialog open with what was typed.
TEST_F(Telas, AQuickRegistrationWithARefusedQuantitySavesNothingAndKeepsWhatWasTyped) {
    auto *page = abrirFormulario();
    ASSERT_TRUE(page);
    auto *painel = page->adicionarItem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); }));
    digitar(painel->busca()->edit(), QStringLiteral("Pão de queijo"));
    // Asks the database again at each call: once after the refusal and once at the end.
    const auto produtos = [&] { return scalar("SELECT COUNT(*) FROM produto WHERE descricao = 'Pão de queijo'").toInt(); };
    bool aberto = false;
    QString erro;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado dialogo = d->findChild<CadastroProdutoEntradaManualDialog *>();
        ASSERT_TRUE(dialogo);
        // Fatal, because the refusal depends on this unit having no decimals.
        ASSERT_EQ(dialogo->unidade()->text(), QStringLiteral("UN"));
        // Called twice, so it selects the old text first; without that, the 3 would join the 0,4
        // left in the field.
        const auto quantidade = [&](const QString &texto) {
            clicar(dialogo->quantidade()->edit());
            QTest::qWait(20);
            QTest::keyClick(dialogo->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
            digitar(dialogo->quantidade()->edit(), texto);
        };
        clicar(dialogo->custo()->edit());
        dialogo->custo()->edit()->selectAll();
        digitar(dialogo->custo()->edit(), QStringLiteral("200"));
        quantidade(QStringLiteral("0,4"));
        // Given the dialog as well, since the error opens while that one is still open.
        fecharErro(&erro, d);
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("Btn Confirmar")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }));
        EXPECT_EQ(erro, QStringLiteral("Quantidade deve ser maior que zero: este produto não usa casas decimais."));
        // Gives a dialog that would close with a delay the time to do so before its visibility is
        // read.
        QTest::qWait(50);
        // Kept in a variable, because the dialog is closed by the time the outer test checks it.
        aberto = d->isVisible();
        EXPECT_EQ(produtos(), 0) << "nothing is saved before the item is accepted";
        EXPECT_EQ(dialogo->descricao()->text(), QStringLiteral("Pão de queijo"));
        EXPECT_EQ(dialogo->custo()->text(), QStringLiteral("2,00"));
        EXPECT_EQ(dialogo->quantidade()->text(), QStringLiteral("0,4"));
        screenshot(d, QStringLiteral("entrada_manual_cadastro_quantidade_recusada"));

        // Only the quantity is typed again.
        quantidade(QStringLiteral("3"));
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("Btn Confirmar")));
    });
    clicar(painel->busca()->botaoCadastrar());
    EXPECT_TRUE(aberto) << "the dialog stays open after the refusal";
    ASSERT_EQ(page->listagem()->linhas().size(), 1);
    EXPECT_TRUE(page->listagem()->linhas()[0].contains(QStringLiteral("3 UN x ") + ext::money(2)))
        << page->listagem()->linhas()[0].join('|').toStdString();
    // 3 x 2.00, with no trace of the refused attempt.
    EXPECT_EQ(page->listagem()->total()->text(), ext::money(6));
    // The repeated confirmation must not register the product twice.
    EXPECT_EQ(produtos(), 1);
}

// The group search asked for from the quick registration's dialog opens above
// it, where it can be answered, and the dialog comes back with the group.
TEST_F(Telas, TheQuickRegistrationsGroupSearchOpensAboveTheDialog) {
    auto *page = abrirFormulario();
    ASSERT_TRUE(page);
    auto *painel = page->adicionarItem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->busca()->edit()->hasFocus(); }));
    digitar(painel->busca()->edit(), QStringLiteral("Guaraná"));
    // The group isn't stored; it is built here and handed over as the search's result. Its
    // subgroup is tied to it by key and is the only one, so the dialog can take it without asking.
    ProdGrupoDto bebidas;
    bebidas.fields.id = QStringLiteral("g-bebidas");
    bebidas.descricao = QStringLiteral("Bebidas");
    ProdSubgrupoDto refrigerantes;
    refrigerantes.fields.id = QStringLiteral("s-refrigerantes");
    refrigerantes.idProdGrupo = bebidas.fields.id;
    refrigerantes.descricao = QStringLiteral("Refrigerantes");
    bebidas.prodSubgrupos = {refrigerantes};
    // Filled while the dialog is open and checked after it has closed.
    bool acima = false, deVolta = false;
    QString grupo, subgrupo;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado dialogo = d->findChild<CadastroProdutoEntradaManualDialog *>();
        ASSERT_TRUE(dialogo);
        // A click on the group field opens the search as a page of the navigator, although a modal
        // dialog is in front.
        clicar(dialogo->grupo()->edit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath().endsWith(QStringLiteral("prod_grupo/buscar")); }))
            << nav_->currentPath().toStdString();
        Guardado<QWidget> janela = nullptr;
        // Qt lets just the topmost modal window take input. If the search were placed in the main
        // window, it would be visible but couldn't be answered, so another modal window has to
        // appear.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            janela = QApplication::activeModalWidget();
            return janela && janela != d;
        })) << "the search page is in a window that takes the input, above the dialog";
        // Three things must hold: it is the window made for pages, it contains the current page,
        // and it belongs to the dialog, which keeps it above.
        acima = janela->objectName() == QStringLiteral("janela da pagina") && janela->isAncestorOf(nav_->currentPage()) &&
                janela->parentWidget() == d;
        nav_->popPage(nav_->currentPage(), QVariant::fromValue(bebidas));
        // Closing the search has to give the input back to the dialog, or it would stay open with
        // no way to use it.
        deVolta = QTest::qWaitFor([&] { return QApplication::activeModalWidget() == d; });
        grupo = dialogo->grupo()->text();
        subgrupo = dialogo->subgrupo()->text();
        // Cancelled, as the group is all this test is about; the entry must end without items.
        clicar(d->findChild<QAbstractButton *>(QStringLiteral("Btn Cancelar")));
    });
    clicar(painel->busca()->botaoCadastrar());
    EXPECT_TRUE(acima);
    EXPECT_TRUE(deVolta) << "the dialog takes the input again when the search closes";
    EXPECT_EQ(grupo, QStringLiteral("Bebidas"));
    EXPECT_EQ(subgrupo, QStringLiteral("Refrigerantes")) << "a group's only subgroup is taken with it";
    EXPECT_EQ(page->listagem()->linhas().size(), 0);
}

TEST_F(Telas, AnEntryThatNoLongerExistsClosesTheForm) {
    QString erro;
    // Prepared before the page is opened, as loading the entry is what fails.
    fecharErro(&erro);
    // The second argument is the key of the entry to edit, and no entry has this one.
    nav_->push(QStringLiteral("/teste_estoque/entrada_manual/atualizar"), QStringLiteral("nao-existe"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }));
    EXPECT_EQ(erro, QStringLiteral("Não foi possível buscar a entrada."));
    // With no entry to edit the form doesn't stay open empty: it leaves by itself once the error
    // is closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/"); }));
}

}  // namespace

/*
 * Drives the counter page with key events, clicks and resizes, then checks the sale, the widgets
 * and the requests that reached the dialogs. A test calls abrir() first, which builds a page over
 * a recording controller, and only then types or reads itens(). Answers for the fake dialogs are
 * queued in dialogos_ before the action that asks for them. Real menus and dialogs are answered by
 * quandoAbrir(), armed beforehand because they hold the caller until they close. The summary
 * redraws on a later pass of the event loop, so checks on its widgets come after processEvents().
 */
#include "tests/pdv/pdv_fixture.h"

#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Records the operations that later work fills instead of running them.
class ControllerEspiao : public PdvController {
public:
    using PdvController::PdvController;
    // Names in the order of the calls; the tests filter this list to count them.
    QStringList chamadas;
    void pagamento(QWidget *, bool, bool) override { chamadas << QStringLiteral("pagamento"); }
    void salvarAtendimento(QWidget *) override { chamadas << QStringLiteral("salvarAtendimento"); }
    // Answers false with no menu shown, so a test that asks to leave is not held by a popup.
    bool sairCaixaOptionMenu(QWidget *, bool) override {
        chamadas << QStringLiteral("sairCaixaOptionMenu");
        return false;
    }
    void abrirCaixaDialog(QWidget *) override { chamadas << QStringLiteral("abrirCaixaDialog"); }
};

class PdvPageTest : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // The cheese is given no barcode: label code 123 is how scale labels find it, and adding
        // it directly takes its quantity from a dialog.
        auto queijo = produto("q", "Queijo minas", 25, {}, 3);
        queijo.codigoProdutoBalancaEtiquetadora = 123;
        // Tests pick products by position: 0 rice, 1 beans, 2 oil, 3 cheese, 4 the service. The
        // service costs 0, so adding it has a price asked for.
        produtos_->lista = {produto("a", "Arroz 5kg", 24.9, {"7891000100103"}), produto("f", "Feijão carioca", 8.5, {"7896000000017"}),
                            produto("o", "Óleo de soja", 7.2, {"200000000001"}), queijo, produto("s", "Serviço avulso", 0, {"10"})};
    }
    // The page goes before the fixture is torn down, as it works on the fixture's controller. A
    // test that deletes page_ itself sets it to null, which delete accepts.
    void TearDown() override {
        delete page_;
        PdvFixture::TearDown();
    }

    // The same spy goes to the page and into controller_, so what a test changes through the
    // fixture's member reaches the page. Focus is set last, ready for typed keys. A second call in
    // one test overwrites page_, so the earlier page has to be deleted first.
    PdvPage *abrir(EnumTipoVenda tipo = EnumTipoVenda::negociacao, QSize tamanho = QSize(1280, 800),
                   std::shared_ptr<VendaStore> venda = nullptr) {
        espiao_ = std::make_shared<ControllerEspiao>(dependencias());
        controller_ = espiao_;
        page_ = new PdvPage(espiao_, tipo, std::nullopt, venda);
        page_->resize(tamanho);
        page_->show();
        page_->abrir();
        QApplication::processEvents();
        page_->setFocus();
        return page_;
    }
    // Each key is delivered before the next one is sent, with no event loop needed in between. A
    // line feed becomes Return, which ends a scan; toLatin1() limits the rest to Latin-1
    // characters.
    void teclar(const QString &teclas) {
        for (QChar ch : teclas) {
            if (ch == u'\n') QTest::keyClick(page_, Qt::Key_Return);
            else QTest::keyClick(page_, ch.toLatin1());
        }
    }
    // Asks the controller on each call and returns a copy, so a list kept from before a scan does
    // not grow with the sale.
    QList<VendaItemPtr> itens() const { return controller_->venda.value()->itens.value(); }
    // Pending redraws run first, or the picture could show the state before the last change.
    QString salvar(Guardado<QWidget> w, const QString &nome) {
        QApplication::processEvents();
        const QString caminho = testOutputDir() + QStringLiteral("/") + nome + QStringLiteral(".png");
        w->grab().save(caminho);
        return caminho;
    }

    PdvPage *page_ = nullptr;
    std::shared_ptr<ControllerEspiao> espiao_;
};

// Runs `f` on the next modal dialog (or menu) that opens.
void quandoAbrir(std::function<void(QWidget *)> f) {
    // Lives on the heap because it has to outlast this function: it fires inside the nested event
    // loop of the menu or dialog that the caller is about to open. Until something opens it keeps
    // polling every 10 ms.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        // A menu is a popup and not a modal window, so both kinds are looked for, the popup first
        // as it would lie on top of a dialog.
        QWidget *w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        if (!w) return;
        // Stopped before f runs: f may let events through while the same window is still open, and
        // another tick would then call it twice. deleteLater() is used because this code runs
        // inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

// ---- keyboard ------------------------------------------------------------------------

TEST_F(PdvPageTest, ScansAndTheQuantityShortcutByKeys) {
    abrir();
    teclar(QStringLiteral("7891000100103\n"));
    ASSERT_EQ(itens().size(), 1);
    EXPECT_EQ(itens()[0]->descricao.value(), QStringLiteral("Arroz 5kg"));

    // "3*" holds for the next product only. Scanning the beans again makes a line of its own with
    // quantity 1 instead of raising the first to 4.
    teclar(QStringLiteral("3*7896000000017\n7896000000017\n"));
    ASSERT_EQ(itens().size(), 3);
    EXPECT_EQ(itens()[1]->qtd.value(), 3);
    EXPECT_EQ(itens()[2]->qtd.value(), 1);

    // A 12-digit code beginning with 2 is a barcode.
    teclar(QStringLiteral("200000000001\n"));
    ASSERT_EQ(itens().size(), 4);
    EXPECT_EQ(itens()[3]->descricao.value(), QStringLiteral("Óleo de soja"));

    // A zero quantity is refused with an error. The search text is then emptied by hand so that
    // nothing typed here runs into the next shortcut.
    teclar(QStringLiteral("0*"));
    EXPECT_EQ(dialogos_->erros, QStringList{"Quantidade deve ser maior que zero."});
    controller_->setTextoPesquisa(QString());
    // 1500 is large enough to be confirmed first. The queued answer is the quantity taken, and the
    // shortcut's text is used up along the way.
    dialogos_->confirmacoes = {1500.0};
    teclar(QStringLiteral("1500*"));
    EXPECT_TRUE(dialogos_->chamadas.contains(QStringLiteral("confirmar:1500")));
    EXPECT_EQ(controller_->quantidadeItemAInserir.value(), 1500);
    EXPECT_EQ(controller_->textoPesquisa.value(), QString());

    // Letters then "*" only extend the search text.
    teclar(QStringLiteral("ab*"));
    EXPECT_EQ(controller_->textoPesquisa.value(), QStringLiteral("ab*"));
}

// The same label is read twice, once per mode. In 2000123012505 the 123 finds the cheese and 01250
// is the measure: by weight it is 1.250, by value it is 12.50, which at 25.00 per unit gives 0.5.
TEST_F(PdvPageTest, LabelCodesByKeys) {
    abrir();
    etiquetadora_->config = ConfigBalancaEtiquetadoraDto();
    etiquetadora_->config->habilitadoBalancaEtiquetadora = true;
    etiquetadora_->config->modoUtilizacao = EnumModoUtilizacaoBalancaEtiquetadora::Peso;
    teclar(QStringLiteral("2000123012505\n"));
    // Changed between two scans on the same page, so the mode has to be looked up at each scan and
    // not kept from the opening.
    etiquetadora_->config->modoUtilizacao = EnumModoUtilizacaoBalancaEtiquetadora::Valor;
    teclar(QStringLiteral("2000123012505\n"));
    ASSERT_EQ(itens().size(), 2);
    EXPECT_DOUBLE_EQ(itens()[0]->qtd.value(), 1.25);
    EXPECT_DOUBLE_EQ(itens()[1]->qtd.value(), 0.5);
    // By value only the quantity is worked out; the unit price stays the product's own 25.00.
    EXPECT_DOUBLE_EQ(itens()[1]->valorUnitario.value(), 25.0);
}

TEST_F(PdvPageTest, KeysArrivingWhileAnEarlierKeyIsHandledKeepTheirOrder) {
    abrir();
    // Two scans sent back to back as one burst of posted events.
    for (const QString &codigo : {QStringLiteral("7891000100103"), QStringLiteral("7896000000017")}) {
        // Posted and not sent, so the keys wait in the queue as they do from a fast scanner.
        // Digits and their Qt key codes both run in sequence, so '7' gives Key_0 + 7; this holds
        // for digits only. Qt takes ownership of a posted event.
        for (QChar ch : codigo)
            QCoreApplication::postEvent(page_, new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (ch.unicode() - '0'), Qt::NoModifier, QString(ch)));
        QCoreApplication::postEvent(page_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    }
    // Delivers all 28 events, two codes of 13 digits with their Returns, in one go.
    QApplication::processEvents();
    ASSERT_EQ(itens().size(), 2);
    EXPECT_EQ(itens()[0]->descricao.value(), QStringLiteral("Arroz 5kg"));
    EXPECT_EQ(itens()[1]->descricao.value(), QStringLiteral("Feijão carioca"));

    // The second scan comes while the first one waits in the price dialog:
    // its digits do not join the first code, and it is added after it.
    dialogos_->precos = {3.0};
    dialogos_->aoPedirPreco = [this] {
        dialogos_->aoPedirPreco = nullptr;
        // Runs while the outer scan of "10" is still on the stack, waiting for its price: these
        // keys arrive in the middle of the handling of the first Return.
        teclar(QStringLiteral("7891000100103\n"));
    };
    // "10" is the barcode of the service sold at zero, which is what brings up the price request.
    teclar(QStringLiteral("10\n"));
    ASSERT_EQ(itens().size(), 4);
    EXPECT_EQ(itens()[2]->descricao.value(), QStringLiteral("Serviço avulso"));
    EXPECT_EQ(itens()[3]->descricao.value(), QStringLiteral("Arroz 5kg"));
    // Digits of the two scans run together would match no product, so an empty error list backs up
    // the order checked above.
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join('|').toStdString();
}

TEST_F(PdvPageTest, RepeatsBackspaceF9AndCtrlS) {
    abrir();
    // The last argument marks an auto-repeat, as sent while a key is held down. One real press and
    // two repeats must leave a single "a".
    QKeyEvent repeticao(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QKeyEvent primeira(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    QApplication::sendEvent(page_, &primeira);
    QApplication::sendEvent(page_, &repeticao);
    QApplication::sendEvent(page_, &repeticao);
    EXPECT_EQ(controller_->textoPesquisa.value(), QStringLiteral("a"));
    QTest::keyClick(page_, Qt::Key_Backspace);
    EXPECT_EQ(controller_->textoPesquisa.value(), QString());
    // Backspace leaves a text made only of blanks as it is, so it is emptied by hand before the
    // scans below.
    controller_->setTextoPesquisa(QStringLiteral("  "));
    QTest::keyClick(page_, Qt::Key_Backspace);
    EXPECT_EQ(controller_->textoPesquisa.value(), QStringLiteral("  "));
    controller_->setTextoPesquisa(QString());

    QTest::keyClick(page_, Qt::Key_F9);  // empty sale: nothing
    EXPECT_TRUE(espiao_->chamadas.filter(QStringLiteral("pagamento")).isEmpty());
    teclar(QStringLiteral("7891000100103\n"));
    QTest::keyClick(page_, Qt::Key_F9);
    EXPECT_EQ(espiao_->chamadas.filter(QStringLiteral("pagamento")).size(), 1);
    QTest::keyClick(page_, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(espiao_->chamadas.filter(QStringLiteral("salvarAtendimento")).size(), 1);
    // With the search field focused F9 still acts and Enter belongs to the field.
    QLineEdit *campo = page_->produtos()->busca()->campo();
    // The field is shown before it is focused, as a hidden widget cannot hold the keyboard focus.
    controller_->setShowTextFieldBuscaProduto(true);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F9);
    EXPECT_EQ(espiao_->chamadas.filter(QStringLiteral("pagamento")).size(), 2);
    page_->solicitarVoltar();
    // The spy's list runs from the building of the controller, so contains() tells that a call was
    // made, not when.
    EXPECT_TRUE(espiao_->chamadas.contains(QStringLiteral("sairCaixaOptionMenu")));
    EXPECT_TRUE(espiao_->chamadas.contains(QStringLiteral("abrirCaixaDialog")));
}

TEST_F(PdvPageTest, SearchFieldShortcutsAndEnter) {
    abrir();
    // Focus belongs to the active window only: without this wait hasFocus() could be false and
    // focusWidget() null further down.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page_));
    QLineEdit *campo = page_->produtos()->busca()->campo();
    controller_->setShowTextFieldBuscaProduto(true);
    campo->setFocus();
    // The shortcut works in the field as on the page: the quantity is taken and the field emptied,
    // ready for the product's name.
    QTest::keyClicks(campo, QStringLiteral("2*"));
    EXPECT_EQ(controller_->quantidadeItemAInserir.value(), 2);
    EXPECT_EQ(campo->text(), QString());
    // Typed without the accent and in lower case, it still finds "Feijão carioca". Enter adds it
    // with the waiting quantity of 2 and hides the field.
    QTest::keyClicks(campo, QStringLiteral("feijao"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_EQ(itens().size(), 1);
    EXPECT_EQ(itens()[0]->qtd.value(), 2);
    EXPECT_FALSE(controller_->showTextFieldBuscaProduto.value());
    // The field gave the focus back: typed keys reach the counter page again.
    EXPECT_TRUE(page_->hasFocus());
    // Sent to whatever widget has the focus and not to page_, as a real keyboard would do; had the
    // field kept the focus, the code would end up there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7891000100103"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(itens().size(), 2);
}

// ---- layouts and catalogue ---------------------------------------------------------------

TEST_F(PdvPageTest, OrientationCatalogueCellsChipsAndBadge) {
    auto p1 = produtos_->lista[0];
    // Done before the page opens, so the beans alone are in "Grãos" and the other four products
    // stay in "Geral".
    grupo(produtos_->lista[1], "g2", "Grãos");
    abrir(EnumTipoVenda::negociacao, QSize(1280, 800));
    EXPECT_TRUE(page_->paisagem());
    const Guardado<QWidget> paisagem = page_->layoutAtual();
    page_->resize(1300, 820);
    QApplication::processEvents();
    // A resize that keeps the orientation must keep the same layout widget, not build a new one.
    EXPECT_EQ(page_->layoutAtual(), paisagem);
    page_->resize(700, 700);  // a square is portrait
    QApplication::processEvents();
    EXPECT_FALSE(page_->paisagem());
    ASSERT_TRUE(page_->abas());
    EXPECT_EQ(page_->abas()->tabText(0), QStringLiteral("Produtos"));
    EXPECT_EQ(page_->abas()->tabText(1), QStringLiteral("Resumo"));

    // 600 is the first width with wide cells; one pixel less falls to the narrow ones.
    EXPECT_EQ(ProdutosGridView::larguraCelula(600), 150);
    EXPECT_EQ(ProdutosGridView::larguraCelula(599), 110);
    ProdutosGridView grade(*controller_);
    // A scroll bar would take part of the width and upset the column sums below.
    grade.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade.modelo()->setProdutos(controller_->produtosNormais());
    grade.resize(600, 400);
    grade.show();
    QApplication::processEvents();
    EXPECT_EQ(grade.gridSize(), QSize(150, 160));  // 4 columns of 150
    grade.resize(599, 400);
    QApplication::processEvents();
    // 599 holds five cells of 110 (550) but not six (660); the whole division gives each 119, so
    // the row fills the width but for a few pixels.
    EXPECT_EQ(grade.gridSize(), QSize(599 / 5, 160));  // 5 columns of 110 share 599

    const auto chips = page_->produtos()->grupos()->chips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("Todos"));
    EXPECT_EQ(chips[1]->text(), QStringLiteral("Geral"));
    chips[2]->click();
    EXPECT_EQ(controller_->produtosFiltrados.value().size(), 1);  // Grãos
    // The chips are asked for again and not taken from the list above, so the check holds even if
    // the click rebuilt them.
    page_->produtos()->grupos()->chips()[1]->click();
    EXPECT_EQ(controller_->produtosFiltrados.value().size(), 4);

    // The badge counts the weighed product with its unit's decimals.
    dialogos_->quantidades = {1.5};
    // The weighed product has its quantity asked for, and the 1.5 queued above is the answer.
    controller_->adicionarProduto(page_, produtos_->lista[3]);
    EXPECT_EQ(ProdutoWidget::textoBadge(*controller_, produtos_->lista[3]), QStringLiteral("1,500"));
    // Rice was not added to the sale, so its badge has no text.
    EXPECT_EQ(ProdutoWidget::textoBadge(*controller_, p1), QString());
}

// ---- summary panel ------------------------------------------------------------------------

class PdvResumoTest : public PdvPageTest {
protected:
    // Five lines: a composition of two flavours, a discounted item, a cancelled one and two more.
    void montarVenda() {
        teclar(QStringLiteral("7891000100103\n7896000000017\n200000000001\n"));
        auto venda = controller_->venda.value();
        auto comp = std::make_shared<VendaItemComposicaoStore>();
        comp->idProduto = QStringLiteral("pizza");
        comp->descricao = QStringLiteral("Pizza grande");
        comp->descricaoUnidade = QStringLiteral("UN");
        QList<VendaItemStore *> sabores;
        for (const auto &[desc, preco] : {std::pair{QStringLiteral("Calabresa"), 40.0}, std::pair{QStringLiteral("Marguerita"), 50.0}}) {
            auto sabor = produto(desc, desc, preco);
            // Half of each flavour, so the composition adds up to one pizza: 0.5 x 40 + 0.5 x 50 =
            // 45.
            auto item = VendaItemStoreFactory::novo(sabor, 0.5, venda->base.value().id);
            item->composicao = comp;
            venda->adicionarItem(item);
            sabores << item.get();
        }
        // The composition points back at its flavours with raw pointers, so they must stay in the
        // sale for as long as it is used.
        comp->itens = sabores;
        dialogos_->quantidades = {0.35};
        controller_->adicionarProduto(page_, produtos_->lista[3]);
        // 10 per cent on the beans at 8.50, which is the "- 10,00%" read on the second line later.
        DescontoDto d{itens()[1]->preco.valorTotalBruto(), 0, 10, TipoDesconto::DescontoPercentual};
        controller_->setDescontoItem(d, itens()[1]);
        itens()[2]->cancelado = true;
        // The flavours and the cancelled mark were written straight to the stores, so the change
        // is announced by hand.
        emit controller_->vendaAlterada();
        QApplication::processEvents();  // the summary redraws on the next pass of the loop
    }
};

// 250 short lines, then 50 pizzas of three flavours with a note, each
// several times as tall: the lines not made yet count at the mean of the
// short ones, so the end moves down as the pizzas are made on the way there.
TEST_F(PdvResumoTest, AScannedItemIsScrolledIntoViewBelowLinesTallerThanTheFirst) {
    abrir();
    auto venda = controller_->venda.value();
    const auto id = venda->base.value().id;
    // Alternates beans and oil (positions 1 and 2) and leaves rice out, so the rice scanned later
    // is the only one of its kind.
    for (int i = 0; i < 250; ++i) venda->adicionarItem(VendaItemStoreFactory::novo(produtos_->lista[1 + i % 2], 1, id));
    for (int c = 0; c < 50; ++c) {
        auto comp = std::make_shared<VendaItemComposicaoStore>();
        comp->idProduto = QStringLiteral("pizza");
        comp->descricao = QStringLiteral("Pizza grande %1").arg(c);
        comp->descricaoUnidade = QStringLiteral("UN");
        comp->setObservacao(QStringLiteral("Sem cebola, borda recheada"));
        QList<VendaItemStore *> sabores;
        for (const char *sabor : {"Calabresa", "Marguerita", "Portuguesa"}) {
            // A third of each of three flavours makes one pizza: 150 items in 50 lines, 300 lines
            // in all with the short ones.
            auto item = VendaItemStoreFactory::novo(produto(QString::fromLatin1(sabor), QString::fromLatin1(sabor), 45), 1.0 / 3, id);
            item->composicao = comp;
            venda->adicionarItem(item);
            sabores << item.get();
        }
        comp->itens = sabores;
    }
    emit controller_->vendaAlterada();
    QApplication::processEvents();
    // The scan comes after the summary has taken in the long sale, so the scroll under test starts
    // from this one new line.
    teclar(QStringLiteral("7891000100103\n"));
    ASSERT_EQ(itens().last()->descricao.value(), QStringLiteral("Arroz 5kg"));
    QPointer<QAbstractScrollArea> area = controller_->scrollControllerItens;
    ASSERT_TRUE(area);
    // The line just added, made and whole in the view, once the scroll to the end is over.
    auto ultimaEmVista = [&] {
        // A line whose widget is not made yet is not found here and counts as not in view. Its top
        // is mapped into the viewport, so 0 to the viewport's height is what can be seen.
        for (ResumoItemWidget *l : page_->resumo()->linhas())
            if (l->item() == itens().last()) {
                const int y = l->mapTo(area->viewport(), QPoint()).y();
                return l->isVisible() && y >= 0 && y + l->height() <= area->viewport()->height();
            }
        return false;
    };
    const Guardado<QScrollBar> barra = area->verticalScrollBar();
    // Both conditions are needed: the maximum moves as the tall lines are made, so the bar can
    // stand at its end for a moment before the new line is in view. The wait lets the event loop
    // run between tries.
    EXPECT_TRUE(QTest::qWaitFor([&] { return barra->value() == barra->maximum() && ultimaEmVista(); }, 5000))
        << barra->value() << " of " << barra->maximum();
}

TEST_F(PdvResumoTest, ItemMenuByClicksDiscountLimitAndDeletingACompositionMarksEveryFlavour) {
    abrir();
    montarVenda();
    const Guardado<PdvResumoWidget> resumo = page_->resumo();
    ASSERT_EQ(resumo->linhas().size(), 5);
    EXPECT_TRUE(resumo->linhas()[1]->textos().join('|').contains(QStringLiteral("Desc. (- 10,00%)")));
    EXPECT_TRUE(resumo->linhas()[2]->linhaCancelada());
    EXPECT_EQ(PdvResumoWidget::entradasMenu(resumo->linhas()[3]->item()),
              (QStringList{"Desconto", "Complementos", "Observação", "Deletar item"}));
    // A plain item has one entry more than the composition, "Quantidade".
    EXPECT_EQ(PdvResumoWidget::entradasMenu(resumo->linhas()[0]->item()),
              (QStringList{"Desconto", "Quantidade", "Complementos", "Observação", "Deletar item"}));

    // A cashier limited to 10 %: 20 % on the first line asks an administrator; refused, the old discount stays.
    PermissoesDto p;
    p.validarDesconto = true;
    p.valorMaximoDesconto = 10;
    permissoes_->permissoes = p;
    app_->setOperador(operador(EnumFuncaoOperador::caixa));
    dialogos_->descontos = {DescontoDto{24.9, 4.98, 20, TipoDesconto::DescontoPercentual}};
    dialogos_->permissoes = {false};
    // Armed before the click, because the menu holds mouseClick() until an entry is chosen. The
    // first action is "Desconto", which takes the queued discount and then the refusal.
    quandoAbrir([](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        ASSERT_TRUE(menu);
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(resumo->linhas()[0], Qt::LeftButton);
    EXPECT_TRUE(dialogos_->chamadas.contains(QStringLiteral("admin:Desconto máximo excedido.")));
    EXPECT_DOUBLE_EQ(itens()[0]->descontoPercentual.value(), 0);
    // The same 20 per cent again, this time granted: 4.98 off 24.90 is applied although it passes
    // the limit of 10. abrirMenu() names the entry, so no popup has to be answered.
    dialogos_->descontos = {DescontoDto{24.9, 4.98, 20, TipoDesconto::DescontoPercentual}};
    dialogos_->permissoes = {true};
    resumo->abrirMenu(resumo->linhas()[0], QStringLiteral("Desconto"));
    EXPECT_DOUBLE_EQ(itens()[0]->descontoPercentual.value(), 20);
    // Nobody logged in: no limit, nobody asked.
    app_->setOperador(std::optional<OperadorDto>());
    // Counted before the change, so the check after it shows that 60 per cent brought no new
    // request.
    const int pedidos = dialogos_->chamadas.filter(QStringLiteral("admin:")).size();
    dialogos_->descontos = {DescontoDto{24.9, 0, 60, TipoDesconto::DescontoPercentual}};
    resumo->abrirMenu(resumo->linhas()[0], QStringLiteral("Desconto"));
    EXPECT_DOUBLE_EQ(itens()[0]->descontoPercentual.value(), 60);
    EXPECT_EQ(dialogos_->chamadas.filter(QStringLiteral("admin:")).size(), pedidos);

    // Clicking a cancelled line opens no menu.
    const int antes = dialogos_->chamadas.size();
    resumo->abrirMenu(resumo->linhas()[2], QStringLiteral("Desconto"));
    EXPECT_EQ(dialogos_->chamadas.size(), antes);

    // "Deletar item" on the composition, confirmed in its dialog.
    quandoAbrir([](QWidget *w) {
        auto *b = w->findChild<QPushButton *>(QStringLiteral("Btn Deletar Item"));
        ASSERT_TRUE(b);
        b->click();
    });
    resumo->abrirMenu(resumo->linhas()[3], QStringLiteral("Deletar item"));
    // The oil line is cancelled too but has no composition, so only the two flavours are counted.
    int cancelados = 0;
    for (const auto &i : itens())
        if (i->composicao && i->cancelado.value()) ++cancelados;
    EXPECT_EQ(cancelados, 2);
    // A deleted line is marked and stays in its place, so index 3 still finds it.
    EXPECT_TRUE(resumo->linhas()[3]->linhaCancelada());

    // Observation: blanks clear it, other text is trimmed.
    dialogos_->observacoes = {QStringLiteral("  sem sal  ")};
    resumo->abrirMenu(resumo->linhas()[0], QStringLiteral("Observação"));
    EXPECT_EQ(itens()[0]->observacao.value(), QStringLiteral("sem sal"));
    dialogos_->observacoes = {QStringLiteral("   ")};
    resumo->abrirMenu(resumo->linhas()[0], QStringLiteral("Observação"));
    // Clearing leaves no value at all, not an empty text.
    EXPECT_FALSE(itens()[0]->observacao.value().has_value());
}

TEST_F(PdvResumoTest, TotalsBottomBarAndScreenshotsOfBothLayouts) {
    abrir(EnumTipoVenda::negociacao, QSize(1280, 760));
    montarVenda();
    PdvResumoWidget *resumo = page_->resumo();
    const QStringList linhas = resumo->valores()->linhas();
    ASSERT_EQ(linhas.size(), 3);  // no fees row on a counter sale
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Subtotal: R$")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Total: R$")));
    EXPECT_EQ(resumo->bottom()->botaoPagamento()->text(), QStringLiteral("F9 - Pagamento"));
    EXPECT_FALSE(resumo->bottom()->botaoSalvar()->isVisible());
    salvar(page_, QStringLiteral("pdv_paisagem"));
    // Looks for the text in the picture itself, as a button can hold the right text and still be
    // covered or cut off.
    EXPECT_TRUE(screenshot::textDrawn(page_, page_->grab().toImage(), QStringLiteral("F9 - Pagamento")));
    // Taller than wide, so the page turns to its portrait layout, where products and summary are
    // tabs 0 and 1.
    page_->resize(520, 900);
    QApplication::processEvents();
    page_->abas()->setCurrentIndex(1);
    salvar(page_, QStringLiteral("pdv_retrato_resumo"));
    EXPECT_TRUE(screenshot::textDrawn(page_, page_->grab().toImage(), QStringLiteral("Subtotal")));
    page_->abas()->setCurrentIndex(0);
    salvar(page_, QStringLiteral("pdv_retrato_produtos"));
    controller_->alterarLayoutProdutos(false);
    controller_->exibirEstoque = true;
    EXPECT_FALSE(page_->produtos()->produtosNormais()->grade());
    salvar(page_, QStringLiteral("pdv_retrato_lista"));
    controller_->alterarLayoutProdutos(true);

    // The fake till changes without a signal: the controller has to check it again and the summary
    // be redrawn before the button shows.
    caixa_->aberto = false;
    controller_->verificarCaixaAberto();
    // The page is asked again for its summary, as the variable above was taken in the landscape
    // layout.
    page_->resumo()->atualizar();
    // The products tab is in front here, so isVisible() would be false; isVisibleTo() asks only
    // about the button within the summary.
    EXPECT_TRUE(page_->resumo()->bottom()->botaoCaixaFechado()->isVisibleTo(page_->resumo()));
}

// Instalments received within the sale stand first in the summary, each as
// the receipts screen's row (document, due date, amount), above the items,
// however the items and the receipts came in.
TEST_F(PdvResumoTest, ReceiptsStandFirstAsInstalmentRows) {
    // Counts of items scanned before and after the receipt is set, so its place can be checked
    // against both orders of arrival.
    struct Caso {
        const char *nome;
        int itensAntes, itensDepois;
    };
    const Caso casos[] = {{"receipt alone", 0, 0}, {"receipt, then an item", 0, 1}, {"an item, then the receipt", 1, 0},
                          {"items before and after", 2, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(EnumTipoVenda::negociacao, QSize(1280, 760));
        for (int i = 0; i < c.itensAntes; ++i) teclar(QStringLiteral("7891000100103\n"));
        ContaPagarReceberDto conta;
        conta.fields.id = QStringLiteral("conta-1");
        conta.valor = 50;
        conta.vencimento = QDateTime(QDate(2027, 1, 31), QTime(0, 0));
        conta.documento = QStringLiteral("001.2-1/1");
        // Set straight on the sale, without the receipts screen, so the signal that follows is
        // what makes the summary draw it.
        controller_->venda.value()->setRecebimentos(QList<RecebimentoPtr>{RecebimentoPagamentoStoreFactory::novo(conta, TermosCrediarioDto{})});
        emit controller_->vendaAlterada();
        for (int i = 0; i < c.itensDepois; ++i) teclar(QStringLiteral("7896000000017\n"));
        QApplication::processEvents();
        const Guardado<PdvResumoWidget> resumo = page_->resumo();
        Guardado<QLabel> documento = nullptr;
        // The row may take some passes of the loop to appear. The search also keeps the label it
        // finds, whose position is compared further down.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (auto *l : resumo->findChildren<QLabel *>())
                if (l->text().contains(QStringLiteral("001.2-1/1")) && l->isVisibleTo(resumo)) documento = l;
            return documento != nullptr;
        }, 2000));
        const auto linhas = resumo->findChildren<ResumoItemWidget *>();
        // The receipt's row is not a ResumoItemWidget, so this counts the items alone: 0, 1, 1 and
        // 3 over the four cases.
        EXPECT_EQ(int(linhas.size()), c.itensAntes + c.itensDepois);
        // Both positions are mapped to the summary, as values taken from different parents could
        // not be compared.
        const int yRecebimento = documento->mapTo(resumo, QPoint(0, 0)).y();
        for (auto *l : linhas) EXPECT_LT(yRecebimento, l->mapTo(resumo, QPoint(0, 0)).y()) << "an item above the receipt";
        EXPECT_TRUE(screenshot::textDrawn(resumo, resumo->grab().toImage(), ext::money(50)));
        if (c.itensAntes == 2) salvar(page_, QStringLiteral("pdv_resumo_recebimento"));
        // Each case starts from a new page and sale. The null keeps TearDown from deleting the
        // page again after the last case.
        delete page_;
        page_ = nullptr;
    }
}

// The application's own dialogs behind the seam: the sale-price dialog asks
// the price of a product sold at zero.
TEST_F(PdvPageTest, RealPriceDialogBehindTheSeam) {
    // Has to come before abrir(), which builds the controller from the fixture's dependencies.
    s_.dialogos = nullptr;
    abrir();
    QString titulo;
    quandoAbrir([&](QWidget *w) {
        titulo = w->metaObject()->className();
        // The price is entered on the dialog's own keypad, filling from the cents: 1, 5, 0 reads
        // as 1.50.
        for (const char *k : {"btn teclado 1", "btn teclado 5", "btn teclado 0", "Btn Confirmar"}) {
            auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(k));
            if (!b) {
                // Closes the dialog when a button is missing, or teclar() would not return. The
                // item count then fails and prints the dialog's class.
                w->close();
                return;
            }
            b->click();
        }
    });
    teclar(QStringLiteral("10\n"));
    ASSERT_EQ(itens().size(), 1) << titulo.toStdString();
    EXPECT_DOUBLE_EQ(itens()[0]->valorUnitario.value(), 1.5);
    EXPECT_EQ(titulo, QStringLiteral("InformarPrecoVendaDialog"));
}

TEST_F(PdvPageTest, BottomBarAndTotalsByKindOfSaleAndRole) {
    // One row per situation: what is set up first, then what the bar and the totals must show for
    // it.
    struct Caso {
        const char *nome;
        EnumTipoVenda tipo;
        EnumFuncaoOperador funcao;
        bool caixaAberto;
        const char *pagamento;  // nullptr: not shown
        bool salvar, taxas, caixaFechado;
    };
    // Payment needs an open till and a role other than attendant. Saving is offered on table sales
    // only, the fees row on table and delivery sales, and the closed-till button takes the place
    // of payment on the last row.
    const std::vector<Caso> casos{
        {"balcao", EnumTipoVenda::negociacao, EnumFuncaoOperador::caixa, true, "F9 - Pagamento", false, false, false},
        {"delivery", EnumTipoVenda::delivery, EnumFuncaoOperador::caixa, true, "F9 - Confirmar", false, true, false},
        {"mesa", EnumTipoVenda::atendimento, EnumFuncaoOperador::caixa, true, "F9 - Pagamento", true, true, false},
        {"atendente", EnumTipoVenda::atendimento, EnumFuncaoOperador::atendente, true, nullptr, true, true, false},
        {"caixa fechado", EnumTipoVenda::negociacao, EnumFuncaoOperador::caixa, false, nullptr, false, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Deletes the page of the case before; on the first pass page_ is null and nothing
        // happens.
        delete page_;
        page_ = nullptr;
        // Till and operator are set before the page opens, so it opens already in the situation of
        // the case.
        caixa_->aberto = caso.caixaAberto;
        app_->setOperador(operador(caso.funcao));
        abrir(caso.tipo);
        PdvResumoWidget *resumo = page_->resumo();
        resumo->atualizar();
        PdvBottomWidget *bar = resumo->bottom();
        // Asked relative to the summary, so the result does not depend on whether the window
        // itself is on screen.
        EXPECT_EQ(bar->botaoPagamento()->isVisibleTo(resumo), caso.pagamento != nullptr);
        if (caso.pagamento) {
            EXPECT_EQ(bar->botaoPagamento()->text(), QString::fromUtf8(caso.pagamento));
        }
        EXPECT_EQ(bar->botaoSalvar()->isVisibleTo(resumo), caso.salvar);
        EXPECT_EQ(bar->botaoCaixaFechado()->isVisibleTo(resumo), caso.caixaFechado);
        // The totals have either one row with "Taxas" or none, so the count also catches a doubled
        // row.
        EXPECT_EQ(resumo->valores()->linhas().filter(QStringLiteral("Taxas")).size(), caso.taxas ? 1 : 0);
    }
}

}  // namespace

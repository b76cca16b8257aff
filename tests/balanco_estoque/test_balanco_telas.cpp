// The stock count's screens driven by clicks and keys through their window.
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/balanco_estoque/telas_balanco.h"
#include "tests/support/guardado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace telas_balanco;
using S = EnumStatusBalancoEstoque;

// Adds the steps these tests share to the base fixture: storing groups, opening the entry page and
// waiting for its data, clicking in the group picker, and turning lines into comparable text.
class Telas : public TelasBalanco {
public:
    // A stored group with one subgroup.
    ProdGrupoDto grupo(const QString &descricao) {
        ProdGrupoDto g;
        g.descricao = descricao;
        ProdSubgrupoDto s;
        s.descricao = QStringLiteral("Diversos");
        g.prodSubgrupos.push_back(s);
        // The saved record is returned, since the tests need its id to build a count's group list.
        return modular::Modular::get<ProdGrupoService>()->saveOrUpdate(g);
    }
    // A product of that group with this stock on hand.
    ProdutoDto doGrupo(const QString &descricao, const ProdGrupoDto &g, double estoque) {
        ProdutoDto p = produto(descricao);
        p.prodGrupo = g;
        p.prodSubgrupo = g.prodSubgrupos.front();
        repo_.save(p);
        auto a = ajuste(p, estoque);
        ajustes_.save(a);
        p.qtdEstoque = estoque;
        return p;
    }
    static BalancoEstoqueStorePtr store(const BalancoEstoqueDto &d) { return BalancoEstoqueStorePtr(BalancoEstoqueStoreFactory::fromDto(d)); }

    // With a store the page opens on the route for an existing count and gets the store as its
    // argument; without one it opens as a new count. It returns after the wait for the products,
    // so a test can use the page's widgets at once.
    BalancoEstoqueCadastroPage *entrada(const BalancoEstoqueStorePtr &b = nullptr) {
        auto *p = b ? abrir<BalancoEstoqueCadastroPage>(QStringLiteral("atualizar"), QVariant::fromValue(b))
                    : abrir<BalancoEstoqueCadastroPage>(QStringLiteral("adicionar"));
        esperarCarga(p);
        return p;
    }
    static void esperarCarga(Guardado<BalancoEstoqueCadastroPage> p) {
        // Opened once the products are loaded (the count is in place by then).
        EXPECT_TRUE(p && QTest::qWaitFor([&] {
            // An exception from produtos() counts as not loaded yet: the condition answers false
            // and qWaitFor tries again until its time runs out.
            try {
                p->controller().service().produtos();
                // Both parts are needed: the products may be there while the controller is still
                // loading or before the list widget exists.
                return p->listagem() && !p->controller().loading();
            } catch (const std::exception &) {
                return false;
            }
        }));
    }
    // Clicks the picker's box of a row (0 is "Selecionar todos").
    static void marcar(ProdGrupoSelecionarPage *p, int linha) {
        // The click goes to the viewport, which is the widget that receives the mouse in a
        // scrolling view. Twelve pixels from the row's left edge falls on the box, at half the
        // row's height.
        const QRect r = p->lista()->retangulo(linha);
        QTest::mouseClick(p->lista()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 12, r.center().y()));
    }
    // Gives texts such as "Arroz=4", so comparing two lists checks products, quantities and order
    // in one go. QString::number keeps six significant digits by default: 10000 prints in full,
    // but 1000000 would print as 1e+06.
    static QStringList descricoes(const QList<BalancoEstoqueItemPtr> &l) {
        QStringList out;
        for (const auto &i : l) out << i->produto->descricao.value() + QStringLiteral("=") + QString::number(i->qtdEstoque.value());
        return out;
    }
};

TEST_F(Telas, GroupChoiceThroughTheRealPicker) {
    // Three groups in all: Bebidas, Doces and the seed Geral.
    const auto bebidas = grupo(QStringLiteral("Bebidas")), doces = grupo(QStringLiteral("Doces"));
    // erro is the dialog expected on saving, empty when the choice is accepted, and grupos is the
    // text that the entry page shows afterwards.
    struct Caso {
        const char *nome;
        bool comBebidasEDoces;
        std::vector<int> cliques;  // picker rows clicked
        QString erro;
        QString grupos;
    };
    // Row 0 is the box for all groups and rows 1 to 3 are Bebidas, Doces and Geral. In the first
    // case all are ticked at the start, so one click on row 0 clears them. In the second, Bebidas
    // and Doces are ticked and row 3 completes the set, which turns into the text for all groups.
    // In the third, row 1 drops Bebidas and row 3 adds Geral.
    const Caso casos[] = {
        {"none ticked", false, {0}, QStringLiteral("Selecione ao menos um grupo."), QStringLiteral("Todos os grupos selecionados")},
        {"all ticked: all groups", true, {3}, QString(), QStringLiteral("Todos os grupos selecionados")},
        {"A and B chosen, A unticked and C ticked: B and C", true, {1, 3}, QString(), QStringLiteral("Doces, Geral")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        BalancoEstoqueDto d;
        if (c.comBebidasEDoces)
            d.grupos = {{*bebidas.fields.id, QStringLiteral("Bebidas")}, {*doces.fields.id, QStringLiteral("Doces")}};
        auto *p = entrada(c.comBebidasEDoces ? store(d) : nullptr);
        ASSERT_TRUE(p);
        clicar(p->listagem()->botaoAlterarGrupos());
        auto *picker = esperarPagina<ProdGrupoSelecionarPage>();
        ASSERT_TRUE(picker && QTest::qWaitFor([&] { return picker->lista()->linhas() == 3; }));
        for (int linha : c.cliques) marcar(picker, linha);
        // The answer is scripted before the click that raises the dialog, so it is in place when
        // the dialog opens.
        if (!c.erro.isEmpty()) responder({{c.erro, Qt::Key_Escape}});
        clicar(achar(picker, QStringLiteral("Btn salvar")));
        if (!c.erro.isEmpty()) {
            ASSERT_TRUE(esperarRoteiro());
            EXPECT_EQ(pagina<ProdGrupoSelecionarPage>(), picker) << "the picker stays open";
            // After a refused save the picker is still on top and has to be popped here; an
            // accepted save closes it by itself.
            nav_->popPage(nav_->currentPage());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return pagina<BalancoEstoqueCadastroPage>() == p; }));
        EXPECT_EQ(p->listagem()->grupos()->text(), c.grupos);
        // Only an accepted choice marks the count as changed. The refused one leaves both the text
        // and this flag as they were.
        EXPECT_EQ(p->controller().alterado, c.erro.isEmpty());
        // Cleared before the pop, so that the page is left as one without changes and the next
        // case starts from the same place.
        p->controller().alterado = false;
        nav_->popPage(nav_->currentPage());
        QTest::qWait(20);
    }
}

TEST_F(Telas, EntryPanelByKeys) {
    comEstoque(QStringLiteral("Arroz"), 10, {QStringLiteral("789001")});
    comEstoque(QStringLiteral("Feijao preto"), 5);
    comEstoque(QStringLiteral("Feijao carioca"), 5);
    auto *p = entrada();
    // The panel is part of the page only in the large layout; in the small one it opens as a
    // dialog, so the test needs the large layout from the start.
    ASSERT_TRUE(p && p->layoutGrande());
    auto *painel = p->adicionarItem();
    ASSERT_TRUE(painel);
    auto *campo = painel->produto()->edit();
    auto *qtd = painel->quantidade()->edit();
    // Reads the controller's list anew on each call, so every check sees the lines added up to
    // that moment.
    auto linhas = [&] { return descricoes(p->controller().itensAdicionados()); };
    // The panel opens with the product field focused. A reader's keys reach
    // the panel's key listener once the focus left the fields for a plain
    // part of the window (Tab from the last field).
    auto *escuta = painel->escuta();
    // Each Tab goes to whichever widget has the focus at that moment. The limit of eight turns a
    // focus chain that never reaches the listener into a failed assertion instead of an endless
    // loop.
    auto semCampo = [&] {
        for (int i = 0; i < 8 && !escuta->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(escuta->hasFocus());
        ASSERT_FALSE(campo->hasFocus() || qtd->hasFocus());
    };

    EXPECT_TRUE(QTest::qWaitFor([&] { return campo->hasFocus(); }, 2000)) << "opens with the product field focused";
    // A reader types with no field focused: Enter adds the one match with the quantity shown.
    semCampo();
    // The keys are sent to the listener and not to the field, yet the code must appear in the
    // product field.
    QTest::keyClicks(escuta, QStringLiteral("789001"));
    EXPECT_EQ(painel->produto()->text(), QStringLiteral("789001"));
    QTest::keyClick(escuta, Qt::Key_Return);
    // The quantity shown on opening is 0, so the first line is added with 0. After an added line
    // the field goes to 1, as checked just below.
    EXPECT_EQ(linhas(), QStringList({"Arroz=0"}));
    EXPECT_EQ(painel->produto()->text(), QString());
    EXPECT_EQ(painel->quantidade()->text(), QStringLiteral("1"));

    // "4*" in the product field sets the quantity; "4,5*" changes nothing.
    QTest::keyClicks(campo, QStringLiteral("4,5*"));
    // Gives any delayed handling of the text time to run, so the unchanged text is a real result
    // and not one read too early.
    QTest::qWait(20);
    EXPECT_EQ(painel->produto()->text(), QStringLiteral("4,5*"));
    campo->clear();
    QTest::keyClicks(campo, QStringLiteral("4*"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painel->produto()->text().isEmpty(); }));
    EXPECT_EQ(painel->quantidade()->text(), QStringLiteral("4"));
    // The search ignores case, and the quantity 4 set by the shortcut goes into the line. The
    // second Arroz stays a line of its own: the controller's list is not merged.
    QTest::keyClicks(campo, QStringLiteral("arroz"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList({"Arroz=0", "Arroz=4"}));

    // Two matches from the reader: the text stays and the field asks to choose.
    semCampo();
    // "feij" matches both Feijao preto and Feijao carioca. Through the listener this ends in an
    // error on the field and no dialog, so no answer is scripted here.
    QTest::keyClicks(escuta, QStringLiteral("feij"));
    QTest::keyClick(escuta, Qt::Key_Return);
    EXPECT_EQ(painel->produto()->text(), QStringLiteral("feij"));
    EXPECT_EQ(painel->produto()->errorText(), QStringLiteral("Nenhum produto selecionado"));
    EXPECT_EQ(linhas().size(), 2);
    // The same text submitted from the field is refused with a dialog.
    responder({{QStringLiteral("Mais de um produto encontrado."), Qt::Key_Escape}});
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperarRoteiro());
    EXPECT_EQ(linhas().size(), 2);

    // 10001 asks first (declined: nothing added, the fields kept); 10000 does not.
    campo->clear();
    // Selecting everything first makes the typed digits replace the quantity shown instead of
    // joining it.
    qtd->selectAll();
    QTest::keyClicks(qtd, QStringLiteral("10001"));
    // Unlike "feij", this text matches a single product, so Enter gets past the search and reaches
    // the check of the quantity.
    QTest::keyClicks(campo, QStringLiteral("preto"));
    responder({{QStringLiteral("Quantidade muito alta!"), Qt::Key_Escape}});
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperarRoteiro());
    EXPECT_TRUE(vistos_.last().contains(QStringLiteral("A quantidade informada é muito alta, deseja continuar?")));
    EXPECT_EQ(linhas().size(), 2);
    // The field now holds the full description and not the typed "preto": the product found stays
    // chosen after the question is declined.
    EXPECT_EQ(painel->produto()->text(), QStringLiteral("Feijao preto"));
    qtd->selectAll();
    // 10000 is the largest quantity accepted without a question. The product kept from the
    // declined attempt is used, so only the quantity is typed again and Enter in its field adds
    // the line.
    QTest::keyClicks(qtd, QStringLiteral("10000"));
    QTest::keyClick(qtd, Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList({"Arroz=0", "Arroz=4", "Feijao preto=10000"}));
    // A typed point is refused; the comma is the decimal separator.
    qtd->selectAll();
    // The point is dropped as it is typed and the digits around it join, so "2.5" leaves 25 in the
    // field.
    QTest::keyClicks(qtd, QStringLiteral("2.5"));
    EXPECT_EQ(painel->quantidade()->text(), QStringLiteral("25"));
}

TEST_F(Telas, AProductOutsideTheGroupsAsksOnce) {
    const auto bebidas = grupo(QStringLiteral("Bebidas"));
    comEstoque(QStringLiteral("Arroz"), 10);
    BalancoEstoqueDto d;
    // The count covers Bebidas only, while Arroz is stored in the group Geral, as the question's
    // text below shows.
    d.grupos = {{*bebidas.fields.id, QStringLiteral("Bebidas")}};
    auto *p = entrada(store(d));
    ASSERT_TRUE(p);
    auto *campo = p->adicionarItem()->produto()->edit();
    // Return accepts the question, so the line is added in spite of the group.
    responder({{QStringLiteral("Grupo não selecionado!"), Qt::Key_Return}});
    QTest::keyClicks(campo, QStringLiteral("arroz"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperarRoteiro());
    EXPECT_TRUE(vistos_.last().contains(
        QStringLiteral("O produto \"Arroz\" está em um grupo não selecionado:\n• Grupo: \"Geral\"\n\nDeseja adicionar o produto mesmo assim?")));
    // No answer is scripted for this second entry, since the accepted product must go in without a
    // question. It is added with 1, the quantity that the field takes after the first line.
    QTest::keyClicks(campo, QStringLiteral("arroz"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(descricoes(p->controller().itensAdicionados()), QStringList({"Arroz=0", "Arroz=1"})) << "asked once only";
}

TEST_F(Telas, LayoutsSwitchAbove720) {
    comEstoque(QStringLiteral("Arroz"), 10, {QStringLiteral("789001")});
    comEstoque(QStringLiteral("Café torrado"), 2.5);
    BalancoEstoqueDto d;
    d.itens = {item(comEstoque(QStringLiteral("Açúcar"), 4), 3)};
    auto *p = entrada(store(d));
    ASSERT_TRUE(p);
    // The two widths sit on either side of the limit: 721 is large and 720 is still small. 720
    // comes last on purpose, because the dialog part below needs the small layout and its button.
    for (int largura : {721, 720}) {
        host_->resize(largura, 640);
        // The resize reaches the page through the event loop, so the layout is read only once the
        // page has the new width.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->width() == largura; }));
        QTest::qWait(30);
        EXPECT_EQ(p->layoutGrande(), largura > 720) << largura;
        auto *lista = p->listagem();
        ASSERT_TRUE(lista);
        // The button exists in the small layout only; in the large one the getter gives null.
        EXPECT_EQ(lista->botaoAdicionarProduto() != nullptr, largura <= 720);
        EXPECT_EQ(lista->linhas().size(), 1);
        screenshot(largura > 720 ? QStringLiteral("balanco_entrada_grande") : QStringLiteral("balanco_entrada_pequena"));
    }
    // Small: "Adicionar produto" opens the panel as a dialog, closed by an added line.
    const Guardado botao = p->listagem()->botaoAdicionarProduto();
    // Scheduled before the click because a modal dialog can hold the click until it closes. The
    // timer then fires while the dialog is open and types into it.
    QTimer::singleShot(300, [this] {
        const Guardado<QWidget> modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        screenshot(QStringLiteral("balanco_entrada_dialogo"));
        auto *campo = modal->findChild<AdicionarItemBalancoEstoqueWidget *>()->produto()->edit();
        QTest::keyClicks(campo, QStringLiteral("789001"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    clicar(botao);
    // The added line must close the dialog; if it stayed open, this wait would run out and fail.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(descricoes(p->controller().itensAdicionados()), QStringList({"Açúcar=3", "Arroz=0"}))
        << "the dialog starts at 0 on every opening";
}

// Arroz is counted. Of the other three, Feijao with 2 and Sal with -1 are listed as uncounted,
// while Zerado is left out because its stock is already 0. That gives the two rows awaited below.
TEST_F(Telas, UncountedProductsSetToZero) {
    const auto a = comEstoque(QStringLiteral("Arroz"), 3);
    comEstoque(QStringLiteral("Feijao"), 2);
    comEstoque(QStringLiteral("Sal"), -1);
    comEstoque(QStringLiteral("Zerado"), 0);
    BalancoEstoqueDto d;
    d.itens = {item(a, 3)};
    auto *p = entrada(store(d));
    ASSERT_TRUE(p);
    clicar(p->listagem()->botaoContinuar());
    auto *s = esperarPagina<BalancoEstoqueSemContagemPage>();
    ASSERT_TRUE(s && QTest::qWaitFor([&] { return s->linhas().size() == 2; }));
    EXPECT_TRUE(s->botaoPular()->isVisibleTo(s));
    // Skipping and continuing take turns: while rows remain, skip is visible and continue is
    // disabled, and once the list is empty it is the other way round.
    EXPECT_FALSE(s->botaoContinuar()->isEnabled());
    EXPECT_TRUE(textos(s->linhas()[1]).contains(QStringLiteral("-1 UN"))) << "a negative stock is listed";
    screenshot(QStringLiteral("balanco_sem_contagem"));

    // Escape declines, and the row count after it shows that nothing was zeroed before the answer.
    // The same question is then accepted with Return.
    responder({{QStringLiteral("Deseja zerar o estoque dos produtos listados?"), Qt::Key_Escape}});
    clicar(s->botaoZerarTodos());
    ASSERT_TRUE(esperarRoteiro());
    EXPECT_EQ(s->linhas().size(), 2) << "declined: nothing changes";
    responder({{QStringLiteral("Deseja zerar o estoque dos produtos listados?"), Qt::Key_Return}});
    clicar(s->botaoZerarTodos());
    ASSERT_TRUE(esperarRoteiro());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->linhas().isEmpty(); }));
    EXPECT_TRUE(textos(s).contains(QStringLiteral("Todos os produtos foram contabilizados.")));
    EXPECT_FALSE(s->botaoPular()->isVisibleTo(s));
    EXPECT_TRUE(s->botaoContinuar()->isEnabled());
    EXPECT_TRUE(s->zerouTodos());
    // Zeroing adds a line with a count of 0 for each listed product, the negative one included,
    // after the lines already there. Zerado gets no line.
    EXPECT_EQ(descricoes(p->controller().itensAdicionados()), QStringList({"Arroz=3", "Feijao=0", "Sal=0"}));
    screenshot(QStringLiteral("balanco_sem_contagem_zerado"));
    nav_->popPage(nav_->currentPage());
}

TEST_F(Telas, DifferenceScreenAndFinishingFromTheList) {
    // All three start at 10 and are counted as 8, 12 and 10, giving differences of -2, 2 and 0.
    // The lines are saved as z, x, y, so the order on the difference screen has to come from its
    // own sorting.
    const auto x = comEstoque(QStringLiteral("Perda"), 10), y = comEstoque(QStringLiteral("Sobra"), 10),
               z = comEstoque(QStringLiteral("Igual"), 10);
    auto pendente = service_->saveOrUpdate(balanco({item(z, 10), item(x, 8), item(y, 12)}));
    auto *lista = abrir<BalancoEstoqueBuscaPage>(QString());
    ASSERT_TRUE(lista && QTest::qWaitFor([&] { return lista->linhas().size() == 1; }));
    ASSERT_EQ(lista->chips().size(), 1);
    EXPECT_EQ(lista->chips()[0]->text(), QStringLiteral("Pendente"));
    // Kept to show later that the list still holds this very store after the count is finished,
    // not an equal one read again.
    const BalancoEstoqueStorePtr daLinha = lista->controller().balancos.value().front();

    clicar(lista->linhas()[0]);
    auto *p = esperarPagina<BalancoEstoqueCadastroPage>();
    ASSERT_TRUE(p);
    esperarCarga(p);
    // Every product with stock has been counted, so the page for uncounted products does not come
    // up and the difference page opens directly.
    clicar(p->listagem()->botaoContinuar());
    auto *q = esperarPagina<BalancoEstoqueQuebraPage>();
    ASSERT_TRUE(q && QTest::qWaitFor([&] { return q->linhas().size() == 3; }));
    // Losses, then gains, then no difference; red, dark blue, the text colour.
    const auto linhas = q->linhas();
    EXPECT_EQ(linhas[0], QStringList({"Perda", "Geral - Geral", "-2 UN", "Estoque:  10  >  8 UN"}));
    EXPECT_EQ(linhas[1], QStringList({"Sobra", "Geral - Geral", "2 UN", "Estoque:  10  >  12 UN"}));
    EXPECT_EQ(linhas[2], QStringList({"Igual", "Geral - Geral", "0 UN", "Estoque:  10  >  10 UN"}));
    const auto difs = q->diferencas();
    // The colour is checked against the page's own function and then against fixed values, so a
    // change inside corDiferenca is noticed too.
    EXPECT_EQ(difs[0]->palette().color(QPalette::WindowText), BalancoEstoqueQuebraPage::corDiferenca(-1));
    EXPECT_EQ(difs[0]->palette().color(QPalette::WindowText), QColor(0xd3, 0x2f, 0x2f));
    EXPECT_EQ(difs[1]->palette().color(QPalette::WindowText), QColor(0x0d, 0x47, 0xa1));
    EXPECT_EQ(difs[2]->palette().color(QPalette::WindowText), BalancoEstoqueQuebraPage::corDiferenca(0));
    const QString foto = screenshot(QStringLiteral("balanco_quebra"));
    // The picture holds the red of the loss.
    const QImage img(foto);
    // mapTo gives the label's place in the window's coordinates, since the picture shows the whole
    // window.
    const QRect r(difs[0]->mapTo(host_.get(), QPoint(0, 0)), difs[0]->size());
    bool vermelho = false;
    for (int px = r.left(); px < r.right() && !vermelho; ++px)
        for (int py = r.top(); py < r.bottom() && !vermelho; ++py) {
            // The picture can have more pixels than the window has units on a scaled display, so
            // each position is converted. With a picture twice as wide as the window, x = 100 is
            // read at 200.
            const QColor c = img.pixelColor(px * img.width() / host_->width(), py * img.height() / host_->height());
            // The loss colour is 211, 47, 47 and passes these limits with room to spare. Smoothed
            // edges of the letters mix with the background, so one clear red pixel is enough and
            // ends both loops.
            vermelho = c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_TRUE(vermelho);

    // Declining the finish changes nothing.
    responder({{QStringLiteral("Ao finalizar, os valores de estoque serão substituídos"), Qt::Key_Escape}});
    clicar(q->botaoFinalizar());
    ASSERT_TRUE(esperarRoteiro());
    EXPECT_TRUE(vistos_.last().contains(QStringLiteral("Finalizar balanço de estoque")));
    // 0 is the stored value of a pending count; it turns to 1 only after the accepted finish
    // below.
    EXPECT_EQ(scalar("SELECT status FROM balanco_estoque").toInt(), 0);
    EXPECT_EQ(pagina<BalancoEstoqueQuebraPage>(), q);

    // Two dialogs follow one click, so both answers are scripted in the order in which they
    // appear: the question first, then the notice of success.
    responder({{QStringLiteral("Ao finalizar"), Qt::Key_Return},
               {QStringLiteral("Balanço de estoque finalizado com sucesso!"), Qt::Key_Return}});
    clicar(q->botaoFinalizar());
    ASSERT_TRUE(esperarRoteiro());
    // Finishing closes the difference page and the entry page, and the list beneath them is the
    // same page object as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pagina<BalancoEstoqueBuscaPage>() == lista; }));
    // The row's chip turned in place: the same store, no reload.
    ASSERT_EQ(lista->controller().balancos.value().size(), 1);
    EXPECT_EQ(lista->controller().balancos.value().front(), daLinha);
    // The chip follows the status of the store that the list already holds, so its new text
    // appears without another read of the table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->chips().size() == 1 && lista->chips()[0]->text() == "Finalizado"; }));
    EXPECT_EQ(scalar("SELECT status FROM balanco_estoque WHERE id_balanco_estoque = ?", {*pendente.fields.id}).toInt(), 1);
    // Finishing replaces each product's stock with the counted quantity: 10 becomes 8 and 12, and
    // Igual stays at 10.
    EXPECT_EQ(estoque(x), 8);
    EXPECT_EQ(estoque(y), 12);
    EXPECT_EQ(estoque(z), 10);

    // Opened again, a finished count shows its difference view straight away, both buttons off.
    clicar(lista->linhas()[0]);
    // The same click on the row led to the entry page while the count was pending; with the count
    // finished it leads here, where it can be viewed but neither saved nor finished again.
    auto *fim = esperarPagina<BalancoEstoqueQuebraPage>();
    ASSERT_TRUE(fim && QTest::qWaitFor([&] { return fim->linhas().size() == 3; }));
    EXPECT_FALSE(fim->botaoSalvar()->isEnabled());
    EXPECT_FALSE(fim->botaoFinalizar()->isEnabled());
    nav_->popPage(nav_->currentPage());
}

}  // namespace

#include "app/modules/administrativo/balanca_etiquetadora_config/seletor_produtos_rota.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "dialog_driver.h"
#include "telas_fixture.h"
#include "tests/support/janela.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLabel>
#include <QToolButton>

namespace {

class ProdutoSelecionar : public TelasFixture {
public:
    // Five products are stored but three are offered by default: "Bala" is deleted at the end, and
    // the multi-flavour pizza appears only with exibirMultissabores. apagado_ keeps the id of its
    // deleted row, so a test can still preselect it.
    void SetUp() override {
        TelasFixture::SetUp();
        cola_ = salvar(QStringLiteral("Refrigerante Cola Lata 350ml"), {QStringLiteral("789")});
        cerveja_ = salvar(QStringLiteral("Cerveja Lata"));
        acai_ = salvar(QStringLiteral("Açaí 500ml"));
        apagado_ = salvar(QStringLiteral("Bala"));
        ProdutoDto pizza = produto(QStringLiteral("Pizza"));
        pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        pizza.multissabor = ProdMultissaborDto{};
        repo_.save(pizza);
        pizza_ = pizza;
        repo_.deleteRecord(apagado_);
    }
    static ProdutoSelecionarStorePtr entrada(const ProdutoDto &p) { return std::make_shared<ProdutoSelecionarStore>(p, true, true); }
    // Returns once the list has at least one row, so it suits only a dto that leaves something to
    // show. onSave is passed only when given, because an empty function is a different argument
    // from none.
    ProdutoSelecionarPage *abrir(ProdutoSelecionarDto dto, ProdutoSelecionarOnSave onSave = {}) {
        QVariantMap args{{"dto", QVariant::fromValue(dto)}};
        if (onSave) args.insert("onSave", QVariant::fromValue(onSave));
        nav_->push(QStringLiteral("/produto/selecionar"), args, [this](const QVariant &r) {
            fechou_ = true;
            resultado_ = r;
        });
        auto *p = pagina<ProdutoSelecionarPage>();
        EXPECT_TRUE(p);
        EXPECT_TRUE(esperar([&] { return p->lista()->count() > 0; }));
        return p;
    }
    static QStringList linhas(ProdutoSelecionarPage *p) {
        QStringList out;
        for (int i = 1; i < p->lista()->count(); ++i)
            out << p->lista()->texto(i).section('\n', 0, 0).section("   ", 0, 0) +
                       (p->lista()->estado(i) == Qt::Checked ? "*" : "");
        return out;
    }
    // The same notation as linhas, but taken from the answered entries, so what was shown and what
    // was answered can be compared.
    static QStringList nomes(const ProdutosSelecionar &l) {
        QStringList out;
        for (const auto &e : l) out << e->produto.descricao + (e->selecionado.value() ? "*" : "");
        return out;
    }
    // Clicks 12 pixels in from the row's left edge, where its box is. The position is in viewport
    // coordinates, so the row must already be scrolled into view.
    static void clicarLinha(ProdutoSelecionarPage *p, int row) {
        ListaSelecionavel *l = p->lista();
        const QRect r = l->retangulo(row);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 12, r.center().y()));
    }
    // Opens the bar only when closed, since the button's click is meant for opening it. The old
    // text is removed by key before typing, so successive searches replace each other instead of
    // adding up.
    static void buscar(ProdutoSelecionarPage *p, const QString &t) {
        auto *bar = p->findChild<SearchAppBar *>();
        if (!bar->isOpen()) p->findChild<QAbstractButton *>(QStringLiteral("Btn buscar"))->click();
        bar->field()->selectAll();
        QTest::keyClick(bar->field(), Qt::Key_Backspace);
        QTest::keyClicks(bar->field(), t);
    }
    ProdutoDto cola_, cerveja_, acai_, apagado_, pizza_;
    // Tells a page closed without an answer from one still open, as resultado_ is invalid in both
    // cases. A test that opens a second page must reset it first.
    bool fechou_ = false;
    QVariant resultado_;
};

}  // namespace

TEST_F(ProdutoSelecionar, TicksThePreselectionSkippingProductsNoLongerOffered) {
    ProdutoSelecionarDto dto{.titulo = "Ponto de impressão", .subtitulo = "Selecione os produtos para imprimir nesse ponto."};
    dto.produtosSelecionados = {entrada(apagado_), entrada(cola_), entrada(pizza_)};  // deleted, kept, multi-flavour
    auto *p = abrir(dto);
    // Of the three preselected products only the cola is ticked: the deleted one and the pizza are
    // not offered, and neither brings an extra row.
    EXPECT_EQ(linhas(p), QStringList({"Açaí 500ml", "Cerveja Lata", "Refrigerante Cola Lata 350ml*"}));
    EXPECT_EQ(p->lista()->texto(0), "Selecionar todos");
    screenshot(host_.get(), QStringLiteral("produto_selecionar"));

    dto.exibirMultissabores = true;
    dto.produtosOcultos = {acai_};
    nav_->popPage(nav_->currentPage());
    p = abrir(dto);
    // The same preselection now ticks the pizza too, because multi-flavour products are shown,
    // while the açaí is left out by produtosOcultos.
    EXPECT_EQ(linhas(p), QStringList({"Cerveja Lata", "Pizza*", "Refrigerante Cola Lata 350ml*"}));
    EXPECT_TRUE(p->lista()->texto(2).contains("Multissabor"));
    // This dto has no produtoBase; LeavingAsksOnlyAfterATickChanged sets one and finds the button
    // visible.
    EXPECT_FALSE(p->novoProduto()->isVisible());
}

TEST_F(ProdutoSelecionar, SearchTicksAndSaveAnswerOnlyTheDisplayedRows) {
    ProdutoSelecionarDto dto{.titulo = "Produtos", .subtitulo = "Selecione"};
    dto.produtosSelecionados = {entrada(acai_), entrada(cola_)};
    ProdutosSelecionar recebidos;
    // Captured by reference in onSave, so the test can change the answer between two saves of the
    // same page.
    std::optional<bool> resposta = false;
    auto *p = abrir(dto, [&](const ProdutosSelecionar &l) {
        recebidos = l;
        return resposta;
    });
    buscar(p, QStringLiteral("lata"));
    ASSERT_EQ(linhas(p), QStringList({"Cerveja Lata", "Refrigerante Cola Lata 350ml*"}));
    clicarLinha(p, 0);  // "Selecionar todos" over the two shown
    EXPECT_EQ(linhas(p), QStringList({"Cerveja Lata*", "Refrigerante Cola Lata 350ml*"}));
    EXPECT_EQ(p->lista()->estado(0), Qt::Checked);
    clicarLinha(p, 2);  // the cola unticked
    EXPECT_EQ(p->lista()->estado(0), Qt::Unchecked);
    EXPECT_TRUE(p->controller().onChanged.value());

    p->salvar();  // onSave says no: the page stays
    EXPECT_FALSE(fechou_);
    EXPECT_EQ(nomes(recebidos), QStringList({"Cerveja Lata*", "Refrigerante Cola Lata 350ml"}));
    resposta = std::nullopt;  // no answer proceeds
    p->salvar();
    ASSERT_TRUE(fechou_);
    // the acai, ticked but hidden by the search, is not answered
    EXPECT_EQ(nomes(resultado_.value<ProdutosSelecionar>()), QStringList({"Cerveja Lata*", "Refrigerante Cola Lata 350ml"}));

    // a barcode of one product, then blanks only
    fechou_ = false;
    // The cola is ticked again although it was unticked on the first page, so ticking there did
    // not change the entries held by this dto.
    p = abrir(dto);
    buscar(p, QStringLiteral("789"));
    EXPECT_EQ(linhas(p), QStringList({"Refrigerante Cola Lata 350ml*"}));
    // Blanks alone do not filter: the açaí, the beer and the cola all come back.
    buscar(p, QStringLiteral("  "));
    EXPECT_EQ(linhas(p).size(), 3);
    buscar(p, QStringLiteral("nada"));
    EXPECT_EQ(p->lista()->isVisible(), false);
}

// A register of thousands: only the rows on screen are drawn, so the rows far
// down must still be the right products. End brings the last one into view;
// a click on its box ticks it and the check button answers it.
TEST_F(ProdutoSelecionar, LongRegisterScrollsToItsLastRowAndTicksIt) {
    setCloud(true);  // stored as rows arriving from the cloud, past the per-row checks
    // Zero padding makes text order follow number order; without it "Zeta 999" would sort after
    // "Zeta 3000". The price equals the number, so the last row can be checked by both its name
    // and its price.
    db_->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                                "preco_venda, origem_mercadoria, codigo_produto) SELECT 'z' || i, 'Zeta ' || printf('%04d', i), "
                                "?, ?, ?, i, 0, 100 + i FROM n"),
                 {unidade_, subgrupo_, grupo_});
    setCloud(false);
    auto *p = abrir(ProdutoSelecionarDto{.titulo = "Produtos", .subtitulo = "Selecione"});
    ListaSelecionavel *l = p->lista();
    ASSERT_EQ(l->linhas(), 3003);
    l->setFocus();
    QTest::keyClick(l, Qt::Key_End);  // the first key gives the list its current row
    QTest::keyClick(l, Qt::Key_End);
    const int ultima = l->count() - 1;
    EXPECT_TRUE(esperar([&] { return l->viewport()->rect().contains(l->retangulo(ultima)); }));
    EXPECT_TRUE(l->texto(ultima).startsWith(QStringLiteral("Zeta 3000   ") + ext::money(3000))) << l->texto(ultima).toStdString();
    EXPECT_TRUE(l->texto(ultima - 1).startsWith(QStringLiteral("Zeta 2999"))) << l->texto(ultima - 1).toStdString();
    clicarLinha(p, ultima);
    EXPECT_EQ(l->estado(ultima), Qt::Checked);
    screenshot(host_.get(), QStringLiteral("produto_selecionar_fim"));
    QTest::mouseClick(p->findChild<QToolButton *>(QStringLiteral("Btn salvar")), Qt::LeftButton);
    ASSERT_TRUE(fechou_);
    // A single entry out of 3003 shows that unticked rows are not answered when the list is not
    // narrowed by a search, as they are when one is.
    EXPECT_EQ(nomes(resultado_.value<ProdutosSelecionar>()), QStringList({"Zeta 3000*"}));
}

TEST_F(ProdutoSelecionar, LeavingAsksOnlyAfterATickChanged) {
    ProdutoSelecionarDto dto{.titulo = "Produtos", .subtitulo = "Selecione"};
    dto.produtoBase = cola_;
    auto *p = abrir(dto);
    ASSERT_TRUE(p->novoProduto()->isVisible());
    ProdutoDto novo = produto(QStringLiteral("Água Mineral"));
    // Stands in for the quick register and returns a product that was never stored, so its row can
    // only come from this answer.
    p->setCadastroRapido([&](QWidget *, const ProdutoDto &base) -> std::optional<ProdutoDto> {
        EXPECT_EQ(base.fields.id, cola_.fields.id);
        return novo;
    });
    buscar(p, QStringLiteral("cerveja"));
    // Pressed where it floats over the list, as the pointer finds it.
    const QPoint meio = p->novoProduto()->rect().center();
    EXPECT_TRUE(pela_janela::alcancavel(p->novoProduto(), meio)) << "the list covers \"Novo produto\"";
    pela_janela::clicar(p->novoProduto(), meio);
    EXPECT_EQ(linhas(p), QStringList({"Cerveja Lata", "Água Mineral*"}));  // at the end, ticked, whatever the search
    // The added row arrives ticked but does not count as a changed tick, so Escape below must not
    // ask.
    EXPECT_FALSE(p->controller().onChanged.value());
    QTest::keyClick(p, Qt::Key_Escape);  // no tick changed: leaves without asking
    EXPECT_TRUE(fechou_);
    EXPECT_FALSE(resultado_.isValid());

    fechou_ = false;
    p = abrir(dto);
    // List row 1 is the açaí, the first product in order.
    clicarLinha(p, 1);
    QString pergunta;
    // Set before Escape is pressed, so it is ready when the dialog appears. It gathers the text of
    // the labels into one string and then cancels, which must leave the page open.
    testing_ui::whenModal([&](QWidget *sheet) {
        for (auto *l : sheet->findChildren<QLabel *>()) pergunta += l->text();
        for (auto *b : sheet->findChildren<QAbstractButton *>())
            if (b->text().compare("Cancelar", Qt::CaseInsensitive) == 0) b->click();
    });
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_TRUE(pergunta.contains("Suas alterações não foram salvas.")) << pergunta.toStdString();
    EXPECT_FALSE(fechou_);
    testing_ui::whenModal([&](QWidget *sheet) {
        for (auto *b : sheet->findChildren<QAbstractButton *>())
            if (b->text().compare("Descartar", Qt::CaseInsensitive) == 0) b->click();
    });
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_TRUE(fechou_);
    EXPECT_FALSE(resultado_.isValid());
}

namespace {

TEST_F(ProdutoSelecionar, LabelScalePickerWaitsForThePageAndAnswersTheWholeChoice) {
    SeletorProdutosRota seletor;
    // While the picker is open: tick the beer, untick the cola, save.
    QTimer::singleShot(0, [&] {
        // The timer is set before selecionar is called and fires from the event loop that runs
        // while the call waits for the page to close.
        auto *p = pagina<ProdutoSelecionarPage>();
        ASSERT_TRUE(p);
        ASSERT_TRUE(esperar([&] { return p->lista()->count() > 0; }));
        const QStringList l = linhas(p);
        // Both positions come from the list as read before the clicks, which stays valid because
        // ticking does not reorder rows. The beer is at index 1 and the cola at 2, so rows 2 and 3
        // are clicked.
        clicarLinha(p, int(l.indexOf("Cerveja Lata")) + 1);
        clicarLinha(p, int(l.indexOf("Refrigerante Cola Lata 350ml*")) + 1);
        p->salvar();
    });
    const auto escolhidos = seletor.selecionar(QStringLiteral("Balança etiquetadora"), QStringLiteral("Selecione"), {acai_, cola_});
    ASSERT_TRUE(escolhidos);
    QStringList nomesEscolhidos;
    for (const auto &e : *escolhidos) nomesEscolhidos << e.descricao;
    // The açaí was never touched, yet it is answered: the result is the full set of ticks at
    // saving, not just the changes made.
    EXPECT_EQ(nomesEscolhidos, QStringList({"Açaí 500ml", "Cerveja Lata"}));

    // Leaving without saving answers nothing.
    QTimer::singleShot(0, [&] { nav_->popPage(nav_->currentPage()); });
    EXPECT_FALSE(seletor.selecionar(QStringLiteral("Balança etiquetadora"), QString(), {cola_}));
}

}  // namespace

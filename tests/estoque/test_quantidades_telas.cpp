// A product's quantity as the program's screens draw it: in the product list,
// in the stock count (the counted items, the products left uncounted and the
// differences) and in the stock report, reached from the dashboard by clicks.
// A unit with decimals shows all of them, the same on every screen.
#include "app/modules/estoque/pages/estoque_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/components/buscar_produto_text_form_field.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/adicionar_item_balanco_estoque_widget.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/sem_contagem/balanco_estoque_sem_contagem_page.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/modules/relatorios/submodules/estoque/estoque_rel_page.h"
#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_page.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>

using namespace relatorios_teste;

namespace {

// What each product holds and how every screen writes its quantities.
struct Caso {
    // The id and the unit are read with fromLatin1 and must stay plain ASCII, while the
    // description carries accents and is read with fromUtf8.
    const char *id, *descricao, *unidade;
    double estoque;
    const char *estoqueTexto;  // the stock on hand, with its unit
};
// The number of entries counts too: the first test expects the stock report to have exactly this
// many rows, and the uncounted list to have three, these four less the coffee. An added product
// with stock changes that literal 3. A KG quantity is written with three places (20 becomes
// "20,000 KG"), a UN one with none unless the value itself has them.
const Caso kCasos[] = {
    {"cafe", "Café torrado 500g", "KG", 92.5, "92,500 KG"},
    {"acucar", "Açúcar cristal 1kg", "KG", 20, "20,000 KG"},
    {"arroz", "Arroz branco 5kg", "UN", 3, "3 UN"},
    {"sal", "Sal refinado 1kg", "UN", 0.125, "0,125 UN"},  // more places than its unit has
};

// Seeds the stock and one pending count, then offers the steps both tests share. The navigation
// helpers start from the dashboard, so a test goes back there before it calls the next one.
class Quantidades : public NoPrograma {
protected:
    void semear() override {
        auto db = SQFLiteHelper::getDb();
        // Clears the stock of the whole table first, so that only the products of kCasos have any.
        // The report's row count and the list of uncounted products both depend on it.
        db->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 0"));
        // The unit is looked up by its description, so it has to exist in prod_unidade; with no
        // match the subselect gives NULL and the product loses its unit.
        for (const Caso &c : kCasos)
            db->execute(QStringLiteral("UPDATE produto SET qtd_estoque = ?, id_prod_unidade = (SELECT id_prod_unidade FROM "
                                       "prod_unidade WHERE descricao = ?) WHERE id_produto = ?"),
                        {c.estoque, QString::fromLatin1(c.unidade), QString::fromLatin1(c.id)});
        // A pending count of today: the coffee counted at 20 of its 92.5.
        const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        // Status 0 is the pending state: finishing the count through the window turns it into 1,
        // which the first test reads back.
        db->execute(QStringLiteral("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) "
                                   "VALUES ('contagem', ?, 0, '[]')"),
                    {agora});
        // The stock before the count is stored with the item and has to agree with the coffee's
        // 92.5 in kCasos. The difference expected later comes from these two numbers: 20 - 92.5 =
        // -72.5.
        db->execute(QStringLiteral("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, "
                                   "estoque_anterior, id_produto, id_balanco_estoque) VALUES ('contado', ?, 20, 92.5, 'cafe', "
                                   "'contagem')"),
                    {agora});
    }
    // Returns the saved picture as well, so that a test can look for drawn text in the same image
    // that is left on disk.
    QImage foto(const QString &nome) {
        return screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/quantidades_") + nome + QStringLiteral(".png"));
    }
    // The report of that title, from the dashboard's reports menu.
    void abrirRelatorio(const QString &titulo) {
        // A failed ASSERT in this void helper leaves only the helper, not the test. The callers
        // therefore check that the report's page is there before they use it.
        QWidget *tile = doDashboard(QStringLiteral("BtnRelatorios"));
        ASSERT_TRUE(tile);
        pela_janela::clicar(tile);
        RelatoriosPage *menu = pagina<RelatoriosPage>();
        ASSERT_TRUE(menu);
        Guardado<menu::MenuItemWidget> entrada = nullptr;
        // Hidden entries are passed over, since a click needs one that is on screen. The loop does
        // not stop at a match, so the last visible entry with the title is taken.
        for (auto *m : menu->findChildren<menu::MenuItemWidget *>())
            if (m->item().title == titulo && m->isVisible()) entrada = m;
        ASSERT_TRUE(entrada);
        // Climbs through all the ancestors, because scroll areas can be nested and each one has to
        // bring the entry into its own view.
        for (QWidget *w = entrada->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(entrada);
        // Lets the event loop handle the scrolling, so that the click lands where the entry has
        // come to rest.
        QTest::qWait(50);
        pela_janela::clicar(entrada);
    }
    // "Filtrar" in the drawer the report opens with on this narrow window.
    void filtrar(Guardado<RelatorioPage> relatorio) {
        // The drawer may not exist yet, so the pointer is tested before its visibility.
        ASSERT_TRUE(esperar([&] { return relatorio->gavetaFiltros() && relatorio->gavetaFiltros()->isVisible(); }));
        auto *filtros = qobject_cast<FiltrosWidget *>(relatorio->gavetaFiltros());
        ASSERT_TRUE(filtros);
        pela_janela::clicar(filtros->filtrarButton());
        // Waits for the drawer to go, so that it does not cover the rows the caller reads and
        // photographs next.
        ASSERT_TRUE(esperar([&] { return !relatorio->gavetaFiltros()->isVisible(); }, 3000));
    }
    // Gives the first column of the first row. An empty result gives -1, which is none of the
    // values the tests expect, so a missing row fails the comparison instead of crashing.
    static double scalar(const QString &sql) {
        const auto r = SQFLiteHelper::getDb()->query(sql);
        return r.isEmpty() ? -1 : r.first().first().toDouble();
    }
    // Collects labels at any depth, hidden ones too. A match here shows that the text was set, not
    // that it can be seen, which is why the tests also look for it in the screenshot with
    // textDrawn.
    static QStringList textos(QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>()) out << l->text();
        return out;
    }
    // The stock counts' list, from the dashboard's "Estoque" tile.
    BalancoEstoqueBuscaPage *abrirContagens() {
        QWidget *tile = doDashboard(QStringLiteral("BtnEstoque"));
        // A missing tile or page comes back as nullptr, and the caller's ASSERT_TRUE then stops
        // the test.
        if (!tile) return nullptr;
        pela_janela::clicar(tile);
        EstoquePage *estoque = pagina<EstoquePage>();
        if (!estoque) return nullptr;
        pela_janela::clicar(estoque->findChild<QWidget *>(QStringLiteral("Balanço de estoque")));
        return pagina<BalancoEstoqueBuscaPage>();
    }
    // "Finalizar" on the count's difference page, its question confirmed and
    // its success answered: whether the page then left.
    bool finalizarContagem(BalancoEstoqueQuebraPage *quebra) {
        // Both answers are arranged before "Finalizar" is clicked, so that they are already
        // waiting when the dialogs open. The second has a longer limit of 10000, as the success
        // dialog comes only after the count has been confirmed.
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar"))); });
        pela_janela::quando([] { return pela_janela::aberta("SuccessDialog"); }, [](QWidget *d) { pela_janela::tecla(d, Qt::Key_Return); },
                            10000);
        // The page may be deleted as it closes. The QPointer then becomes null, so the wait below
        // can tell a deleted page from a hidden one without touching freed memory; either counts
        // as having left.
        QPointer<BalancoEstoqueQuebraPage> resumo(quebra);
        pela_janela::clicar(quebra->botaoFinalizar());
        return esperar([&] { return !resumo || !resumo->isVisible(); });
    }
    // The price and stock line of the product list's row of that description.
    static QString naLista(ProdutoBuscaPage *produtos, const QString &descricao) {
        // Stays empty when the product is not listed, so the caller's endsWith check fails with an
        // empty line in its message.
        QString linha;
        for (const RecordPtr &r : produtos->lista()->shownRecords()) {
            // The text comes from the page's own function for turning a record into a row, not
            // from the pixels.
            const DefaultListItem i = ProdutoBuscaPage::item(r);
            if (i.title == descricao) linha = i.trailing;
        }
        return linha;
    }
};

// Goes through the screens in an order that matters: the product list and the stock report are
// read while the coffee still has 92.5, since finishing the count replaces the stock with the
// counted 20. The count's own report comes last because it lists the finished count.
TEST_F(Quantidades, AUnitWithDecimalsShowsAllOfThemOnTheListTheCountAndTheReport) {
    // The product list: each row's price and stock line.
    Guardado<QWidget> tile = doDashboard(QStringLiteral("BtnProdutos"));
    ASSERT_TRUE(tile);
    pela_janela::clicar(tile);
    const Guardado<ProdutoBuscaPage> produtos = listaDeProdutos();
    ASSERT_TRUE(produtos) << nav().currentPath().toStdString();
    foto(QStringLiteral("produtos"));
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.descricao);
        const QString linha = naLista(produtos, QString::fromUtf8(c.descricao));
        // The leading line break ties the check to the whole stock line: without it "3 UN" would
        // also accept a stock of "13 UN".
        EXPECT_TRUE(linha.endsWith(QStringLiteral("\n") + QString::fromUtf8(c.estoqueTexto))) << linha.toStdString();
    }
    voltarAoDashboard();

    // The stock report, filtered as it opens (products with stock).
    abrirRelatorio(QStringLiteral("Estoque de produtos"));
    const Guardado<EstoqueRelPage> relatorio = pagina<EstoqueRelPage>();
    ASSERT_TRUE(relatorio) << nav().currentPath().toStdString();
    filtrar(relatorio);
    // Both flags are needed: the filter has to be applied and its loading over before the products
    // are counted.
    ASSERT_TRUE(esperar([&] { return relatorio->controller().filtrado.value() && !relatorio->controller().loading.value(); }));
    ASSERT_EQ(relatorio->controller().produtos.value().size(), std::size(kCasos));
    QStringList linhasRelatorio;
    // A row can still be missing when it is first asked for, so the rows are gathered again on
    // each attempt. Without the clear, two rows from one attempt and four from the next would add
    // up to six and the size would not match.
    ASSERT_TRUE(esperar([&] {
        linhasRelatorio.clear();
        for (int i = 0; i < int(std::size(kCasos)); ++i)
            if (QWidget *l = relatorio->lista()->linha(i)) linhasRelatorio << textos(l).join(QLatin1Char('|'));
        return linhasRelatorio.size() == int(std::size(kCasos));
    }));
    const QImage tela = foto(QStringLiteral("relatorio_estoque"));
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.descricao);
        // When no row has the description, value(0) gives an empty string and the check fails
        // cleanly instead of reading past the end.
        EXPECT_TRUE(linhasRelatorio.filter(QString::fromUtf8(c.descricao)).value(0).contains(QString::fromUtf8(c.estoqueTexto)))
            << linhasRelatorio.join('\n').toStdString();
        EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QString::fromUtf8(c.estoqueTexto)));
    }
    voltarAoDashboard();

    // The count: its counted item, then the products left out, then the difference.
    const Guardado<BalancoEstoqueBuscaPage> contagens = abrirContagens();
    ASSERT_TRUE(contagens);
    // The single row is the pending count written by semear.
    ASSERT_TRUE(esperar([&] { return contagens->linhas().size() == 1; }));
    pela_janela::clicar(contagens->linhas()[0]);
    const Guardado<BalancoEstoqueCadastroPage> contagem = pagina<BalancoEstoqueCadastroPage>();
    ASSERT_TRUE(contagem);
    ASSERT_TRUE(esperar([&] { return contagem->listagem() && contagem->listagem()->linhas().size() == 1; }));
    // The row is a list of texts, so contains asks for one that is exactly "20,000 KG"; part of a
    // longer text would not do.
    EXPECT_TRUE(contagem->listagem()->linhas()[0].contains(QStringLiteral("20,000 KG")))
        << contagem->listagem()->linhas()[0].join('|').toStdString();
    foto(QStringLiteral("contagem"));
    pela_janela::clicar(contagem->listagem()->botaoContinuar());

    const Guardado<BalancoEstoqueSemContagemPage> semContagem = pagina<BalancoEstoqueSemContagemPage>();
    ASSERT_TRUE(semContagem) << nav().currentPath().toStdString();
    // Three remain: sugar, rice and salt. The coffee is counted, and the products that semear set
    // to zero are not expected here.
    ASSERT_TRUE(esperar([&] { return semContagem->linhas().size() == 3; }));
    QStringList fora;
    for (QWidget *l : semContagem->linhas()) fora << textos(l).join(QLatin1Char('|'));
    for (const Caso &c : kCasos) {
        if (QString::fromLatin1(c.id) == QStringLiteral("cafe")) continue;  // counted
        SCOPED_TRACE(c.descricao);
        EXPECT_TRUE(fora.filter(QString::fromUtf8(c.descricao)).value(0).contains(QString::fromUtf8(c.estoqueTexto)))
            << fora.join('\n').toStdString();
    }
    foto(QStringLiteral("sem_contagem"));
    pela_janela::clicar(semContagem->botaoPular());

    const Guardado<BalancoEstoqueQuebraPage> quebra = pagina<BalancoEstoqueQuebraPage>();
    ASSERT_TRUE(quebra) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return !quebra->linhas().isEmpty(); }));
    const QStringList cafe = quebra->linhas().value(0);
    // Counted less previous stock: 20 - 92.5 = -72.5, written with the three places of KG.
    EXPECT_TRUE(cafe.contains(QStringLiteral("-72,500 KG"))) << cafe.join('|').toStdString();
    // The unit appears once, after the second number, and the double spaces are part of the text,
    // as the whole string has to match.
    EXPECT_TRUE(cafe.contains(QStringLiteral("Estoque:  92,500  >  20,000 KG"))) << cafe.join('|').toStdString();
    const QImage diferenca = foto(QStringLiteral("quebra"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), diferenca, QStringLiteral("-72,500 KG")));

    // Finished, the count's difference is listed in its report the same way.
    ASSERT_TRUE(finalizarContagem(quebra)) << "the finished count leaves its summary";
    // The query has no WHERE, so it relies on the seeded count being the only one in the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT status FROM balanco_estoque")), 1);
    voltarAoDashboard();
    abrirRelatorio(QStringLiteral("Balanço de estoque"));
    const Guardado<EstoqueBalancoPage> balancos = pagina<EstoqueBalancoPage>();
    ASSERT_TRUE(balancos) << nav().currentPath().toStdString();
    filtrar(balancos);
    // The first row exists only once the filtered report has been filled, so its presence serves
    // as the sign that loading is over.
    ASSERT_TRUE(esperar([&] { return balancos->lista()->linha(0) != nullptr; }));
    const QStringList linhaBalanco = textos(balancos->lista()->linha(0));
    EXPECT_TRUE(linhaBalanco.contains(QStringLiteral("-72,500 KG"))) << linhaBalanco.join('|').toStdString();
    EXPECT_TRUE(screenshot::textDrawn(janela(), foto(QStringLiteral("relatorio_balanco")), QStringLiteral("-72,500 KG")));
    // Checked last, so that errors gathered on any of the screens visited above fail the test.
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// A cheese sold by weight gone to -60 kg, counted through the window at
// 10,350 kg: the count's difference reads +70,350 KG, and once finished the
// stock is exactly 10.35 (not 10.349999999999994), read "10,350 KG" on the
// product list, and 60 kg entered later make it "70,350 KG".
TEST_F(Quantidades, ACountFromBelowZeroLeavesTheStockAtItsUnitsDecimals) {
    auto db = SQFLiteHelper::getDb();
    // Removes the count from semear so that this test starts with an empty list. The items go
    // first because they refer to their count by id.
    db->execute(QStringLiteral("DELETE FROM balanco_estoque_item"));
    db->execute(QStringLiteral("DELETE FROM balanco_estoque"));
    db->execute(QStringLiteral("UPDATE produto SET id_prod_unidade = (SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'KG') "
                               "WHERE id_produto = 'banana'"));
    // Only the adjustment is inserted, yet the next check reads the stock from produto: the
    // database carries the adjustment over. Since semear left the banana at 0, the sum is 0 - 60 =
    // -60.
    db->execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, id_produto, qtd_ajuste) "
                               "VALUES ('vendido', 'banana', -60)"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'banana'")), -60);

    const Guardado<BalancoEstoqueBuscaPage> contagens = abrirContagens();
    ASSERT_TRUE(contagens);
    // An empty list alone could also mean one not yet loaded, so the wait asks for the add button
    // too.
    ASSERT_TRUE(esperar([&] { return contagens->botaoAdicionar()->isVisible() && contagens->linhas().isEmpty(); }));
    pela_janela::clicar(contagens->botaoAdicionar());
    const Guardado<BalancoEstoqueCadastroPage> contagem = pagina<BalancoEstoqueCadastroPage>();
    ASSERT_TRUE(contagem) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return contagem->adicionarItem() && contagem->adicionarItem()->isVisible(); }));
    const Guardado<AdicionarItemBalancoEstoqueWidget> painel = contagem->adicionarItem();
    pela_janela::clicar(painel->quantidade()->edit());
    // Selects what the quantity field already holds, so that the typed number replaces it instead
    // of being added to it.
    QTest::keyClick(painel->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
    // The quantity goes in before the product, because the line break typed after "banana" is what
    // adds the item to the count.
    pela_janela::digitar(painel->quantidade()->edit(), QStringLiteral("10,350"));
    pela_janela::clicar(painel->produto()->edit());
    pela_janela::digitar(painel->produto()->edit(), QStringLiteral("banana\n"));
    // The result is kept and asserted only after the screenshot, so that a failed entry still
    // leaves a picture of the window.
    const bool contado = esperar([&] { return contagem->listagem() && contagem->listagem()->linhas().size() == 1; });
    foto(QStringLiteral("abaixo_de_zero_contagem"));
    ASSERT_TRUE(contado) << painel->quantidade()->text().toStdString() << " / " << painel->produto()->text().toStdString();
    EXPECT_TRUE(contagem->listagem()->linhas()[0].contains(QStringLiteral("10,350 KG")))
        << contagem->listagem()->linhas()[0].join('|').toStdString();
    pela_janela::clicar(contagem->listagem()->botaoContinuar());

    // The products with stock left out are skipped; the difference, then finished.
    const Guardado<BalancoEstoqueSemContagemPage> semContagem = pagina<BalancoEstoqueSemContagemPage>();
    ASSERT_TRUE(semContagem) << nav().currentPath().toStdString();
    // The products of kCasos still have stock and are not in this count, so the page has rows to
    // show before they are skipped.
    ASSERT_TRUE(esperar([&] { return !semContagem->linhas().isEmpty(); }));
    pela_janela::clicar(semContagem->botaoPular());
    const Guardado<BalancoEstoqueQuebraPage> quebra = pagina<BalancoEstoqueQuebraPage>();
    ASSERT_TRUE(quebra) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return !quebra->linhas().isEmpty(); }));
    const QStringList banana = quebra->linhas().value(0);
    // Counted less previous stock: 10.35 - (-60) = 70.35. The match is on the whole text, so a
    // gain is expected without a sign.
    EXPECT_TRUE(banana.contains(QStringLiteral("70,350 KG"))) << banana.join('|').toStdString();
    EXPECT_TRUE(banana.contains(QStringLiteral("Estoque:  -60,000  >  10,350 KG"))) << banana.join('|').toStdString();
    EXPECT_TRUE(screenshot::textDrawn(janela(), foto(QStringLiteral("abaixo_de_zero_quebra")), QStringLiteral("70,350 KG")));
    ASSERT_TRUE(finalizarContagem(quebra)) << "the finished count leaves its summary";

    // By SQL: the ledger's row and the stock, exactly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_ajuste FROM prod_ajuste_estoque WHERE id_produto = 'banana' AND "
                                    "id_prod_ajuste_estoque <> 'vendido'")),
              70.35);
    // EXPECT_EQ compares doubles exactly, with no tolerance. In binary, -60 + 70.35 gives
    // 10.349999999999994, so a stock kept as the plain sum would fail here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'banana'")), 10.35);
    // Lets the database compare its own stored value, which leaves out any conversion on the way
    // to the test; 1 means equal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_estoque = 10.35 FROM produto WHERE id_produto = 'banana'")), 1);

    // The product list, before and after 60 kg more come in.
    for (const auto &[entra, texto] : {std::pair{0.0, "10,350 KG"}, std::pair{60.0, "70,350 KG"}}) {
        SCOPED_TRACE(texto);
        // Going back on each round makes the product list open anew, so that it shows the stock as
        // it is after the entry.
        voltarAoDashboard();
        // The first round enters nothing and reads the stock the count left. The second adds 60,
        // and 10.35 + 60 has to read "70,350 KG".
        if (entra != 0)
            db->execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, id_produto, qtd_ajuste) "
                                       "VALUES ('entrada', 'banana', ?)"),
                        {entra});
        QWidget *tile = doDashboard(QStringLiteral("BtnProdutos"));
        ASSERT_TRUE(tile);
        pela_janela::clicar(tile);
        const Guardado<ProdutoBuscaPage> produtos = listaDeProdutos();
        ASSERT_TRUE(produtos) << nav().currentPath().toStdString();
        const QString linha = naLista(produtos, QStringLiteral("banana prata"));
        EXPECT_TRUE(linha.endsWith(QStringLiteral("\n") + QString::fromLatin1(texto))) << linha.toStdString();
        // The quantity in the name keeps the two pictures apart: one ends in 0, the other in 60.
        foto(QStringLiteral("abaixo_de_zero_produtos_%1").arg(int(entra)));
    }
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace

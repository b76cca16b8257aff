// The stock-count differences over counts stored on a database file: the
// finished counts of the period only, merged per product and ordered by
// difference, their totals, the product filter and a refused period; the PDF
// and CSV as a reader gets them; and the screen reached from the reports
// menu, its product picked on the product list and "Filtrar" pressed.
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_page.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QFile>
#include <QScrollArea>
#include <QThread>
#include <QToolButton>

using namespace relatorios_teste;

namespace {

using S = EnumStatusBalancoEstoque;

// Counts of the shop: lines as the count screen stores them.
struct Contagens {
    explicit Contagens(Loja &l) : loja(l) {}
    // Borrowed, not owned: the shop must outlive this object, which is why the fixture below drops
    // its Contagens before its own shop goes.
    Loja &loja;
    BalancoEstoqueRepositoryLocal repo;

    ProdutoDto produto(const char *id) {
        const auto p = ProdutoRepositoryLocal().getById(QString::fromLatin1(id), true);
        // A method that returns a value cannot use the fatal ASSERT macros, so a missing product
        // is recorded as a failure and an empty product goes back in its place.
        if (!p) ADD_FAILURE() << "no product " << id;
        return p.value_or(ProdutoDto{});
    }
    // One line of a count: the stock before it, the quantity counted and the time of day. The
    // difference is contado minus anterior, so 10 and 7 make -3.
    struct Linha {
        const char *produto;
        double anterior, contado;
        QTime quando;
        // Defaults to false so that a line can be written with four values; only a deleted line
        // spells out the fifth.
        bool excluida = false;
    };
    // Stores one count with its lines in a single transaction and answers the count's id.
    QString gravar(const QDateTime &criado, S status, const std::vector<Linha> &linhas) {
        BalancoEstoqueDto b;
        b.fields.dataHoraCriado = criado;
        b.status = status;
        for (const Linha &l : linhas) {
            BalancoEstoqueItemDto i;
            i.fields.id = generateUuidV1();
            // A line takes the day of its count and only the time from the table, so a count and
            // its lines fall on the same date.
            i.fields.dataHoraCriado = QDateTime(criado.date(), l.quando);
            // A deleted line is still stored, only marked with a deletion time, so the report has
            // to leave it out by itself.
            if (l.excluida) i.fields.dataHoraDeletado = i.fields.dataHoraCriado;
            i.produto = produto(l.produto);
            i.estoqueAnterior = l.anterior;
            i.qtdEstoque = l.contado;
            b.itens.push_back(i);
        }
        loja.db().transaction([&](Transaction &t) { repo.saveInTransaction(b, t); });
        // This method sets no id on the count, so it is read only after the save has run.
        return *b.fields.id;
    }
    // Costs now: the report values the differences with these, not the ones of the count's day.
    void custos() {
        // The last argument is the cost price, the figure the report multiplies by the difference:
        // coffee at 8 with -3 gives -24.
        loja.produto(QStringLiteral("cafe"), 0, 0, 8);
        loja.produto(QStringLiteral("refri"), 0, 0, 5);
        loja.produto(QStringLiteral("sal"), 0, 0, 1.5);
        loja.produto(QStringLiteral("arroz"), 0, 0, 20);
    }
    // Two finished counts on `dia` and the day after, and a pending one between.
    void semear(const QDate &dia) {
        custos();
        // Differences of this count: coffee -3 (-24,00), soda +3 (15,00), rice 0, salt 1 + 2 - 5 =
        // -2 (-3,00). The oil line is deleted; were it counted, it would add a surplus of 8.
        gravar(QDateTime(dia, QTime(10, 0)), S::finalizado,
               {{"cafe", 10, 7, QTime(10, 1)},
                {"refri", 5, 8, QTime(10, 2)},
                {"arroz", 4, 4, QTime(10, 3)},
                // Two lines of one product (deleted since in the shop's history):
                // counted 1 + 2 against the newer line's 5.
                {"sal", 6, 1, QTime(10, 4)},
                {"sal", 5, 2, QTime(10, 5)},
                {"oleo", 1, 9, QTime(10, 6), true}});
        // If a pending count got through, coffee would show a further shortage of 10, so the
        // totals of the tests would give it away.
        gravar(QDateTime(dia, QTime(12, 0)), S::pendente, {{"cafe", 10, 0, QTime(12, 1)}});
        // One more coffee short, -8,00, on the next day: it tells a one-day period from an open
        // one.
        gravar(QDateTime(dia.addDays(1), QTime(9, 0)), S::finalizado, {{"cafe", 7, 6, QTime(9, 1)}});
    }
};

// Runs the report's controller straight against the database, without a screen, over the counts
// each test seeds.
class EstoqueBalanco : public ComHistorico {
protected:
    // The base goes first: it has to have filled loja_ before it is dereferenced here.
    void SetUp() override {
        ComHistorico::SetUp();
        contagens_ = std::make_unique<Contagens>(*loja_);
    }
    void TearDown() override {
        // Dropped before the base tears down, since it holds a reference to the shop.
        contagens_.reset();
        ComHistorico::TearDown();
    }
    // Builds a controller on the real service and repository. It is returned as a temporary, so it
    // is constructed directly in the caller's variable and never copied or moved.
    EstoqueBalancoController novo() {
        return EstoqueBalancoController(std::make_shared<EstoqueBalancoService>(std::make_shared<BalancoEstoqueRepositoryLocal>()),
                                        servicos());
    }
    // Each row: time, product and difference.
    static QStringList linhas(const EstoqueBalancoController &c) {
        QStringList out;
        // Rows are read in the order the controller holds them, so comparing these lists checks
        // the sorting as well as the contents. Creation time and description must be set, as both
        // are read without a check.
        for (const auto &i : c.balancosItens.value())
            out << i->base.dataHoraCriado->toString(QStringLiteral("dd HH:mm")) + QLatin1Char(' ') + i->produto->descricao.value() +
                       QLatin1Char(' ') + QString::number(i->quebraEstoque());
        return out;
    }
    std::unique_ptr<Contagens> contagens_;
};

TEST_F(EstoqueBalanco, FinishedCountsOfThePeriodMergedAndTotalled) {
    const QDate dia(2026, 3, 2);
    contagens_->semear(dia);
    auto c = novo();
    // Nothing counts as filtered until a query has succeeded.
    EXPECT_FALSE(c.filtrado.value());

    // The four numbers are the expected totals: quantity and value of the shortages (qn, vn), then
    // quantity and value of the surpluses (qp, vp). The two sides are kept apart, never netted
    // here.
    struct Caso {
        const char *nome;
        FiltroEstoqueBalanco filtro;
        QStringList linhas;
        double qn, vn, qp, vp;
    };
    // The end reaches the last millisecond of the day, so the one-day case holds the whole first
    // count and leaves out the coffee counted at 09:01 the next morning.
    const QDateTime inicio(dia, QTime(0, 0)), fim(dia, QTime(23, 59, 59, 999));
    // With every count in, shortages are -1 - 3 - 2 = -6 and -8 - 24 - 3 = -35, surpluses 3 and
    // 15. Salt is one row at 10:05, the time of its newer line, and the rice without difference
    // comes after the surplus.
    const Caso casos[] = {
        {"every count: newest first, each ordered by difference",
         {},
         {"03 09:01 Café torrado 500g -1", "02 10:01 Café torrado 500g -3", "02 10:05 Sal refinado 1kg -2",
          "02 10:02 Refrigerante cola 2L 3", "02 10:03 Arroz branco 5kg 0"},
         -6, -8 - 24 - 3, 3, 15},
        {"one day", {inicio, fim, std::nullopt}, {"02 10:01 Café torrado 500g -3", "02 10:05 Sal refinado 1kg -2",
                                                  "02 10:02 Refrigerante cola 2L 3", "02 10:03 Arroz branco 5kg 0"},
         -5, -27, 3, 15},
        {"one product in both counts", {std::nullopt, std::nullopt, contagens_->produto("cafe")},
         {"03 09:01 Café torrado 500g -1", "02 10:01 Café torrado 500g -3"}, -4, -32, 0, 0},
        {"a product counted only in the pending count", {std::nullopt, std::nullopt, contagens_->produto("banana")}, {}, 0, 0, 0, 0},
    };
    // One controller serves all the cases, so each query must replace the rows and totals of the
    // one before; the last case has to bring them back to nothing and zero.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // consultar answers the error message, empty when the query went through. A failure stops
        // the test here, before stale rows are compared.
        ASSERT_EQ(consultar(c, caso.filtro), QString());
        EXPECT_TRUE(c.filtrado.value());
        EXPECT_EQ(linhas(c), caso.linhas);
        EXPECT_DOUBLE_EQ(c.qtdNegativa.value(), caso.qn);
        EXPECT_DOUBLE_EQ(c.valorTotalNegativo.value(), caso.vn);
        EXPECT_DOUBLE_EQ(c.qtdPositiva.value(), caso.qp);
        EXPECT_DOUBLE_EQ(c.valorTotalPositivo.value(), caso.vp);
    }

    // A refused period keeps the rows and the filters of the last good query.
    ASSERT_EQ(consultar(c, FiltroEstoqueBalanco{inicio, std::nullopt, contagens_->produto("cafe")}), QString());
    // Start and end are swapped, and the product is left out too: had the refused filter been
    // kept, the product line checked below would be gone.
    EXPECT_EQ(consultar(c, FiltroEstoqueBalanco{fim, inicio, std::nullopt}),
              QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_EQ(linhas(c), (QStringList{"03 09:01 Café torrado 500g -1", "02 10:01 Café torrado 500g -3"}));
    // Fatal, because the two entries are indexed right after.
    ASSERT_EQ(c.filtros().size(), 2u);
    EXPECT_EQ(c.filtros()[0].label + c.filtros()[0].value, QStringLiteral("Período: a partir de 02/03/2026 00:00"));
    EXPECT_EQ(c.filtros()[1].label + c.filtros()[1].value, QStringLiteral("Produto: Café torrado 500g"));
}

TEST_F(EstoqueBalanco, ExportsTheRowsWithTheirTotals) {
    const QDate dia(2026, 3, 2);
    contagens_->semear(dia);
    auto c = novo();
    // Covers both counted days, so the export holds the same five rows as the query without a
    // period.
    ASSERT_EQ(consultar(c, FiltroEstoqueBalanco{QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(23, 59)), std::nullopt}),
              QString());
    c.exportarParaPdf();
    c.exportarParaCsv(nullptr);
    EXPECT_FALSE(c.gerandoRelatorio.value());
    // The exporter of the fixture collects the reports it is handed. These checks are fatal
    // because back() on an empty list is undefined.
    ASSERT_EQ(exportador_->pdfs.size(), 1u);
    ASSERT_EQ(exportador_->csvs.size(), 1u);

    const QString pdf = testOutputDir() + QStringLiteral("/estoque_balanco.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PdfReport::fromReport(exportador_->pdfs.back()).generatePdfDocument());
    // Closed before the file is read back by name, so that all the bytes are on disk by then.
    f.close();
    const QString texto = pdfText(pdf);
    EXPECT_EQ(renderPages(pdf, 60).size(), 1);
    // The period filter is printed with both ends, and -20,00 is the net of the whole report: 15
    // of surplus less 35 of shortage.
    for (const QString &parte : {QStringLiteral("Balanço de estoque"), QStringLiteral("Mercado Aurora"),
                                 QStringLiteral("Período: 02/03/2026 00:00 até 03/03/2026 23:59"), QStringLiteral("Sal refinado 1kg"),
                                 QStringLiteral("Preço de custo R$"), QStringLiteral("-20,00")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Óleo"))) << "a deleted line";
    // With the colon and space this is the filter line, not the column heading "Produto"; no
    // product was picked, so it must not be printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Produto: ")));

    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    // The header, five rows and the totals. Fatal, since the rows are then read by index.
    ASSERT_EQ(csv.size(), 7u);
    EXPECT_EQ(csv[0], (QStringList{"Data e hora", "Produto", "Diferença\nnegativa", "Diferença\npositiva", "Preço de custo R$",
                                   "Custo total R$"}));
    // A difference fills only the column of its sign and the other holds 0; the total is cost
    // times difference, 8,00 x -1.
    EXPECT_EQ(csv[1], (QStringList{"03/03/2026 09:01", "Café torrado 500g", "-1", "0", "8,00", "-8,00"}));
    EXPECT_EQ(csv[3], (QStringList{"02/03/2026 10:05", "Sal refinado 1kg", "-2", "0", "1,50", "-3,00"}));
    EXPECT_EQ(csv[4], (QStringList{"02/03/2026 10:02", "Refrigerante cola 2L", "0", "3", "5,00", "15,00"}));
    // Shortages, surpluses and the net value.
    EXPECT_EQ(csv[6][2], QStringLiteral("-6"));
    EXPECT_EQ(csv[6][3], QStringLiteral("3"));
    // The quantities stay split by sign, but the value column nets them: 15,00 - 35,00.
    EXPECT_EQ(csv[6][5], QStringLiteral("-20,00"));

    // From here on there is no company record for the report to name, although the queried rows
    // are still in the controller.
    loja_->db().execute(QStringLiteral("DELETE FROM dados_empresa"));
    try {
        c.exportarParaPdf();
        // Reached only if the export did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "exported";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dados da empresa não encontrados."));
    }
    // The flag must drop on the way out of an exception too, or the screen would go on showing an
    // export under way.
    EXPECT_FALSE(c.gerandoRelatorio.value());
}

class TelaEstoqueBalanco : public NoPrograma {
protected:
    // Counts made today, which the screen's period starts on.
    void semear() override {
        // The screen's period is the day it opens on: a run that would cross
        // midnight between the seeding and the filter starts after it.
        const QTime agora = QTime::currentTime();
        // At 23:59:30.000 this sleeps 29 999 + 100 ms and wakes at 00:00:00.099 of the next day.
        if (agora >= QTime(23, 59)) QThread::msleep(agora.msecsTo(QTime(23, 59, 59, 999)) + 100);
        // The date is read after the sleep; taken earlier, the counts could belong to yesterday
        // while the screen opens on today.
        Contagens(*loja_).semear(QDate::currentDate());
    }
    // Saves the window under the test's output folder and hands the image back for the text
    // checks.
    QImage foto(const QString &nome) {
        return screenshot::save(janela(), testOutputDir() + QStringLiteral("/telas_") + nome + QStringLiteral(".png"));
    }
};

TEST_F(TelaEstoqueBalanco, FromTheMenuPickAProductAndFilter) {
    Guardado<QWidget> tile = nullptr;
    ASSERT_TRUE(esperar([&] {
        // There may be no current page yet while the program starts, so it is checked on each try
        // before the card is looked up.
        tile = nav().currentPage() ? nav().currentPage()->findChild<QWidget *>(QStringLiteral("BtnRelatoriosCard")) : nullptr;
        return tile && tile->isVisible();
    }));
    QTest::qWait(450);
    pela_janela::clicar(tile);
    RelatoriosPage *menu = pagina<RelatoriosPage>();
    ASSERT_TRUE(menu);
    const Guardado entrada = menu->findChild<menu::MenuItemWidget *>(QStringLiteral("Balanço de estoque"));
    ASSERT_TRUE(entrada);
    // The stock group lies below the fold: scrolled to, as the user does.
    for (QWidget *w = entrada->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(entrada);
    QTest::qWait(50);
    // The click lands 12 pixels from the entry's right edge at half its height, not at its centre.
    pela_janela::clicar(entrada, QPoint(entrada->width() - 12, entrada->height() / 2));
    const Guardado<EstoqueBalancoPage> p = pagina<EstoqueBalancoPage>();
    ASSERT_TRUE(p) << nav().currentPath().toStdString() << erros_->erros().join(QLatin1Char('\n')).toStdString()
                   << entrada->isVisible() << entrada->visibleRegion().isEmpty();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/relatorios/estoque_balanco"));
    // Nothing was clicked to open it: the screen shows its filter drawer by itself on arrival.
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros() && p->gavetaFiltros()->isVisible(); }));
    QTest::qWait(100);
    // Opening the screen must not run a query; that waits for the button.
    EXPECT_FALSE(p->controller().filtrado.value());
    const QImage gaveta = foto(QStringLiteral("estoque_balanco_gaveta"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), gaveta, QStringLiteral("Período")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), gaveta, QStringLiteral("Produto")));

    // The product field opens the product list; the coffee is picked there.
    const Guardado campo = p->gavetaFiltros()->findChild<BuscaWidget *>();
    ASSERT_TRUE(campo);
    pela_janela::clicar(campo);
    ProdutoBuscaPage *produtos = listaDeProdutos();
    ASSERT_TRUE(produtos) << nav().currentPath().toStdString();
    // Stays -1 if the coffee is not listed, and the check after the loop then stops the test
    // before a row that does not exist is tapped.
    int cafe = -1;
    const auto &registros = produtos->lista()->shownRecords();
    for (int i = 0; i < int(registros.size()); ++i)
        if (ProdutoBuscaPage::item(registros.at(i)).title == QStringLiteral("Café torrado 500g")) cafe = i;
    ASSERT_GE(cafe, 0);
    produtos->lista()->tapRow(cafe);
    // Picking has to do two things: return to the report's page and leave the product in its
    // controller. The drawer is then waited for separately.
    ASSERT_TRUE(esperar([&] { return p->isVisible() && p->filtroProdutoSelectController().produto.value(); }));
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros() && p->gavetaFiltros()->isVisible(); }, 3000));

    // Taken as FiltrosWidget to reach its button; the check below stops the test if the drawer is
    // some other widget.
    const Guardado filtros = qobject_cast<FiltrosWidget *>(p->gavetaFiltros());
    ASSERT_TRUE(filtros);
    pela_janela::clicar(filtros->filtrarButton());
    // Both conditions are needed: isLoading is also false before the query starts, and filtrado
    // alone says nothing of a load still running.
    ASSERT_TRUE(esperar([&] { return p->controller().filtrado.value() && !p->controller().isLoading.value(); }));
    EXPECT_TRUE(esperar([&] { return !p->gavetaFiltros()->isVisible(); }, 3000));
    // Today's finished count only; tomorrow's is outside the period.
    ASSERT_EQ(p->controller().balancosItens.value().size(), 1u);
    QTest::qWait(100);
    EXPECT_TRUE(p->exportar()->isVisible());
    const QImage lista = foto(QStringLiteral("estoque_balanco_cafe"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, QStringLiteral("Café torrado 500g")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, QStringLiteral("* Somente balanços de estoque finalizados são contabilizados.")));
    // Three coffees short at a cost of 8, formatted by the same helper the program offers for
    // money.
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, ext::money(-24)));

    // The product cleared: every line of today's finished count.
    pela_janela::clicar(p->botaoFiltros());
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros()->isVisible(); }, 3000));
    // With a product picked the field must offer its clear button, which is then clicked like any
    // other.
    ASSERT_TRUE(campo->clearButton()->isVisible());
    pela_janela::clicar(campo->clearButton());
    EXPECT_FALSE(p->filtroProdutoSelectController().produto.value());
    pela_janela::clicar(filtros->filtrarButton());
    // Waits on the row count, because filtrado is already true from the first query. The four rows
    // are coffee, salt, soda and rice; the deleted oil would make five.
    ASSERT_TRUE(esperar([&] { return p->controller().balancosItens.value().size() == 4; }));
    QTest::qWait(150);
    const QImage todos = foto(QStringLiteral("estoque_balanco_todos"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), todos, QStringLiteral("Sal refinado 1kg")));
    // The soda's surplus, 3 x 5, absent while only coffee was filtered.
    EXPECT_TRUE(screenshot::textDrawn(janela(), todos, ext::money(15)));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The report screens inside the program's own root module, reached as a user
// reaches them: the dashboard's sales card opens today's statement already
// listed, the minimum-stock alert its report; from the reports menu the
// statement opens its filter drawer and queries nothing until "Filtrar"; the
// sales evolution's chart pages turned by their buttons. Pointer and keys go
// to the window; every screen is grabbed for a look.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/modules/relatorios/submodules/estoque_minimo/estoque_minimo_page.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/components/chart_widget.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/evolucao_vendas_page.h"
#include "app/modules/relatorios/submodules/vendas/vendas_rel_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QBarSet>
#include <QDir>
#include <QHorizontalBarSeries>

#include <malloc.h>

using namespace relatorios_teste;

namespace {

bool esperarAte(const std::function<bool()> &condicao, int ms = 20000) { return esperar(condicao, ms); }

class TelasRelatorios : public NoPrograma {
protected:
    void semear() override {
        // Today: one sale just after midnight and one now; yesterday one more,
        // which today's statement leaves out.
        const QDate hoje = QDate::currentDate();
        loja_->vender({{"cafe", 2, 20, 10}}, {QDateTime(hoje, QTime(0, 0, 0, 500))});
        loja_->vender({{"arroz", 1, 25, 20}}, {QDateTime::currentDateTime()});
        loja_->vender({{"refri", 1, 12.5, 10}}, {QDateTime(hoje.addDays(-1), QTime(12, 0))});
        // Two products under their minimums.
        loja_->produto(QStringLiteral("arroz"), 4.5, 5, 20);
        loja_->produto(QStringLiteral("banana"), QVariant(), 3, 4);
    }
    // A dashboard widget by name, once the dashboard shows it (its taps are
    // guarded for 400 ms after the last one).
    QWidget *doDashboard(const QString &nome) {
        Guardado<QWidget> w = nullptr;
        esperarAte([&] {
            QWidget *p = nav().currentPath() == QLatin1String("/dashboard/") ? nav().currentPage() : nullptr;
            w = p ? p->findChild<QWidget *>(nome) : nullptr;
            return w && w->isVisible();
        });
        QTest::qWait(450);
        return w;
    }
    QImage foto(const QString &nome) {
        return screenshot::save(janela(), testOutputDir() + QStringLiteral("/telas_") + nome + QStringLiteral(".png"));
    }
    bool flagDireto() { return modular::Modular::get<AppController>()->abrirRelatorioDireto; }
};

// The sales card sets the flag and opens the statement with the period
// argument 0: today's two sales at once, no drawer, the flag cleared; the
// statement opened again from the menu opens its drawer and queries nothing
// until "Filtrar" is pressed in it.
TEST_F(TelasRelatorios, SalesCardListsTodayAtOnceAndTheMenuWaitsForTheFilter) {
    QWidget *card = doDashboard(QStringLiteral("TotalVendasHojeCard"));
    ASSERT_TRUE(card);
    pela_janela::clicar(card);
    Guardado<VendasRelPage> extrato = pagina<VendasRelPage>();
    ASSERT_TRUE(extrato) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/relatorios/vendas"));
    ASSERT_TRUE(esperarAte([&] { return extrato->controller().consultado.value() && !extrato->controller().consultando.value(); }));
    EXPECT_FALSE(flagDireto());
    EXPECT_EQ(extrato->controller().vendas.value().size(), 2u);
    EXPECT_EQ(extrato->filtros().periodo.dataHoraInicial.value(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QTest::qWait(50);
    EXPECT_FALSE(extrato->gavetaFiltros() && extrato->gavetaFiltros()->isVisible());
    EXPECT_TRUE(extrato->exportar()->isVisible());
    const QImage lista = foto(QStringLiteral("extrato_pelo_card"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, QStringLiteral("Vendas")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, QStringLiteral("Qtd. de vendas")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), lista, ext::money(65)));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();

    voltarAoDashboard();
    QWidget *tile = doDashboard(QStringLiteral("BtnRelatoriosCard"));
    ASSERT_TRUE(tile);
    pela_janela::clicar(tile);
    RelatoriosPage *menu = pagina<RelatoriosPage>();
    ASSERT_TRUE(menu);
    auto *entrada = menu->findChild<menu::MenuItemWidget *>(QStringLiteral("Extrato de vendas"));
    ASSERT_TRUE(entrada);
    pela_janela::clicar(entrada, QPoint(entrada->width() - 12, entrada->height() / 2));
    extrato = pagina<VendasRelPage>();
    ASSERT_TRUE(extrato) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperarAte([&] { return extrato->gavetaFiltros() && extrato->gavetaFiltros()->isVisible(); }));
    QTest::qWait(100);
    EXPECT_FALSE(extrato->controller().consultado.value());
    EXPECT_TRUE(extrato->controller().vendas.value().empty());
    const QImage gaveta = foto(QStringLiteral("extrato_gaveta"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), gaveta, QStringLiteral("Filtros")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), gaveta, QStringLiteral("Tipo de venda")));

    auto *filtros = qobject_cast<FiltrosWidget *>(extrato->gavetaFiltros());
    ASSERT_TRUE(filtros);
    pela_janela::clicar(filtros->filtrarButton());
    ASSERT_TRUE(esperarAte([&] { return extrato->controller().consultado.value() && !extrato->controller().consultando.value(); }));
    EXPECT_EQ(extrato->controller().vendas.value().size(), 2u);
    EXPECT_TRUE(esperarAte([&] { return !extrato->gavetaFiltros()->isVisible(); }, 3000));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// The alert counts two products under their minimums and opens the report,
// which loads them as it opens.
TEST_F(TelasRelatorios, MinimumStockAlertOpensItsReport) {
    // The alerts unfold under their heading.
    QWidget *cabecalho = doDashboard(QStringLiteral("cabecalhoAlertas"));
    ASSERT_TRUE(cabecalho);
    const Guardado<QWidget> alerta = nav().currentPage()->findChild<QWidget *>(QStringLiteral("alertaEstoqueMinimo"));
    ASSERT_TRUE(alerta);
    if (!alerta->isVisible()) pela_janela::clicar(cabecalho);
    ASSERT_TRUE(esperarAte([&] { return alerta->isVisible(); }, 5000));
    QTest::qWait(450);
    auto *texto = alerta->findChild<QLabel *>(QStringLiteral("texto"));
    ASSERT_TRUE(texto);
    EXPECT_TRUE(texto->text().contains(QStringLiteral("2 Produtos"))) << texto->text().toStdString();
    // On its text, where a user taps.
    pela_janela::clicar(texto);
    const Guardado<EstoqueMinimoPage> p = pagina<EstoqueMinimoPage>();
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/relatorios/estoque_minimo"));
    ASSERT_TRUE(esperarAte([&] { return p->controller().consultado.value() && !p->controller().consultando.value(); }));
    ASSERT_EQ(p->controller().produtos.value().size(), 2u);
    const QImage tela = foto(QStringLiteral("estoque_minimo"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Arroz branco 5kg")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("banana prata")));
    EXPECT_TRUE(p->exportar()->isVisible());
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// From the menu: "Filtrar" in the drawer draws today's hours; the buttons over
// the charts turn to each page, whose chart shows the same total.
TEST_F(TelasRelatorios, EvolutionPagesTurnedByTheirButtons) {
    QWidget *tile = doDashboard(QStringLiteral("BtnRelatoriosCard"));
    ASSERT_TRUE(tile);
    pela_janela::clicar(tile);
    RelatoriosPage *menu = pagina<RelatoriosPage>();
    ASSERT_TRUE(menu);
    auto *entrada = menu->findChild<menu::MenuItemWidget *>(QStringLiteral("Evolução de vendas"));
    ASSERT_TRUE(entrada);
    pela_janela::clicar(entrada, QPoint(entrada->width() - 12, entrada->height() / 2));
    const Guardado<EvolucaoVendasPage> p = pagina<EvolucaoVendasPage>();
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    // A window wider than high lays the evolution out with its panel fixed.
    ASSERT_TRUE(p->painelFiltros() && p->painelFiltros()->isVisible());
    auto *filtros = qobject_cast<FiltrosWidget *>(p->painelFiltros());
    ASSERT_TRUE(filtros);
    pela_janela::clicar(filtros->filtrarButton());
    ASSERT_TRUE(esperarAte([&] { return p->controller().consultado.value() && !p->controller().consultando.value(); }));
    ASSERT_TRUE(p->controller().temItens.value());
    EXPECT_EQ(p->total()->text(), ext::money(65));
    const QDate hoje = QDate::currentDate();
    struct Pagina {
        const char *nome;
        QString primeira;  // the first bar's label
    };
    const Pagina paginas[] = {
        {"hora", QStringLiteral("00:00")},
        {"dia_mes", QString::number(hoje.day())},
        {"dia_semana", EvolucaoVendasController::getDescricaoAgrupador(2, hoje.dayOfWeek() % 7)},
        {"mes", EvolucaoVendasController::getDescricaoAgrupador(3, hoje.month())},
    };
    for (int i : {1, 2, 3, 0}) {
        SCOPED_TRACE(paginas[i].nome);
        PageButtom *botao = p->botaoPagina(i);
        ASSERT_TRUE(botao && botao->isVisible());
        pela_janela::clicar(botao);
        ASSERT_TRUE(esperarAte([&] { return p->paginaVisivel() == i && p->controller().agrupador.value() == i; }, 5000));
        QTest::qWait(600);  // the turn's animation ends
        EXPECT_TRUE(botao->property("atual").toBool());
        const Guardado<ChartWidget> g = p->grafico(i);
        ASSERT_TRUE(g && g->isVisible());
        ASSERT_FALSE(g->categorias().isEmpty());
        EXPECT_EQ(g->categorias().first(), paginas[i].primeira);
        double soma = 0;
        for (QBarSet *s : g->serie()->barSets())
            for (int k = 0; k < s->count(); ++k) soma += s->at(k);
        EXPECT_DOUBLE_EQ(soma, 65.0);
        const QImage tela = foto(QStringLiteral("evolucao_") + QString::fromLatin1(paginas[i].nome));
        // The chart is drawn: more than its background where it stands; each
        // bar's amount is written where it stands, the list's first on top.
        const QRect onde(g->mapTo(janela(), QPoint(0, 0)), g->size());
        EXPECT_GT(screenshot::colours(tela, onde), 2);
        const auto rotulos = g->rotulosValores();
        ASSERT_EQ(rotulos.size(), g->categorias().size());
        for (int k = 0; k < rotulos.size(); ++k) {
            EXPECT_EQ(rotulos[k]->text(), ext::money(g->serie()->barSets().first()->at(int(rotulos.size()) - 1 - k)));
            const QRect texto = g->mapFromScene(rotulos[k]->sceneBoundingRect()).boundingRect();
            EXPECT_GT(screenshot::colours(tela, QRect(g->viewport()->mapTo(janela(), texto.topLeft()), texto.size())), 2)
                << rotulos[k]->text().toStdString();
            if (k > 0) {
                EXPECT_LT(rotulos[k - 1]->pos().y(), rotulos[k]->pos().y());
            }
        }
    }
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// A chart of the sales evolution leaves nothing behind when its page drops
// it: the page makes four at every query, and each used to keep an empty
// chart of some 30 kB for the rest of the run.
TEST(GraficoEvolucao, AChartKeepsNoMemoryOnceItIsGone) {
    const std::vector<EvolucaoVendaDto> dados = {{9, 150.0}, {10, 42.5}, {11, 7.0}};
    auto desenhar = [&] {
        ChartWidget g(dados, [](int hora) { return QStringLiteral("%1:00").arg(hora); });
        g.resize(400, 300);
        g.grab();
    };
    desenhar();
    desenhar();  // fonts and caches, made once for the run
    const auto antes = static_cast<long long>(mallinfo2().uordblks);
    for (int i = 0; i < 20; ++i) desenhar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long long guardado = static_cast<long long>(mallinfo2().uordblks) - antes;
    EXPECT_LT(guardado, 100 * 1024) << guardado << " bytes kept by 20 charts";
}

// A load that fails says why in the error dialog instead of passing for a
// shop with nothing under its minimums.
TEST(EstoqueMinimoTela, AFailedLoadShowsItsError) {
    struct Falha : IEstoqueMinimoService {
        std::vector<ProdutoDto> getProdutosEstoqueMinimo() const override {
            throw AppException(QStringLiteral("Banco de dados ocupado."));
        }
    };
    ScopedBaseDir base;
    ErrorDialog::setBeeper([] {});
    {
        FechaDialogosDeErro erros;
        EstoqueMinimoPage page(std::make_shared<EstoqueMinimoController>(std::make_shared<Falha>(), RelatorioController::Servicos{}));
        page.resize(700, 600);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        ASSERT_TRUE(esperarAte([&] { return !erros.erros().isEmpty(); }, 5000));
        EXPECT_EQ(erros.erros(), QStringList{QStringLiteral("Banco de dados ocupado.")});
        EXPECT_TRUE(page.controller().consultado.value());
        EXPECT_FALSE(page.exportar()->isVisible());
    }
    ErrorDialog::setBeeper({});
}

}  // namespace

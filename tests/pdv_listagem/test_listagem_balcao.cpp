// A month of 2,000 sales looked up at the counter, on a desktop, through the
// program's own root module and a real database file: Caixa → Buscar
// negociações → 1M → Filtrar, by clicks. The window keeps painting while the
// query runs (its overlay is up), the answer is drawn once, with cards only
// for the sales in view, and the oldest sale is reached by scrolling.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "bench/support/mes_de_vendas.h"
#include "tests/pdv_listagem/vigia_janela.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"

#include <QAbstractScrollArea>
#include <QPropertyNotifier>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using relatorios_teste::esperar;
constexpr int kVendas = 2000;

QString foto(QWidget *w, const QString &nome) {
    QApplication::processEvents();
    const QString caminho = pastaDeSaida() + QStringLiteral("/balcao_") + nome + QStringLiteral(".png");
    w->window()->grab().save(caminho);
    return caminho;
}

// The shop of the report tests with a month of sales at this device, in a
// window wide enough for the filter panel beside the list.
class MesNoBalcao : public relatorios_teste::NoPrograma {
protected:
    void SetUp() override {
        NoPrograma::SetUp();
        widget_->resize(1280, 720);
    }
    void semear() override { gravarMesDeVendas(kVendas, relatorios_teste::kDispositivo1); }
};

}  // namespace

TEST_F(MesNoBalcao, CaixaBuscarNegociacoes1MFiltrar) {
    // Caixa, on the dashboard.
    QWidget *caixa = doDashboard(QStringLiteral("BtnCaixa"));
    ASSERT_TRUE(caixa);
    pela_janela::clicar(caixa);
    PdvPage *balcao = pagina<PdvPage>();
    ASSERT_TRUE(balcao) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return !balcao->controller().isLoading.value(); }, 20000));

    // The side menu opens the list and waits in it until it closes: what
    // follows runs from the event loop, once the list is there.
    bool percorrida = false;
    pela_janela::quando(
        [&]() -> QWidget * {
            auto *p = qobject_cast<PdvListagemPage *>(nav().currentPage());
            return p && p->isVisible() && !p->controller().filtrando.value() ? p : nullptr;
        },
        [&](QWidget *w) {
            auto *lista = static_cast<PdvListagemPage *>(w);
            auto &c = lista->controller();
            foto(lista, QStringLiteral("1_hoje"));
            auto *painel = qobject_cast<FiltrosWidget *>(lista->painelFiltros());
            ASSERT_TRUE(painel && painel->isVisible());
            pela_janela::clicar(lista->findChild<QWidget *>(QStringLiteral("chip periodo 2")));  // 1M
            foto(lista, QStringLiteral("2_um_mes_escolhido"));

            VigiaDaJanela vigia([&] { return c.filtrando.value(); });
            QElapsedTimer relogio;
            relogio.start();
            pela_janela::clicar(painel->filtrarButton());
            // The window is free while the month is read: the overlay gets painted over the list.
            const bool pintado = esperar([&] { return vigia.pinturasDuranteConsulta > 0 || !c.filtrando.value(); }, 60000) &&
                                 vigia.pinturasDuranteConsulta > 0;
            if (c.filtrando.value()) foto(lista, QStringLiteral("3_buscando"));
            EXPECT_TRUE(pintado) << "no paint of the overlay while the query ran";
            ASSERT_TRUE(esperar([&] { return !c.filtrando.value(); }, 60000));
            QApplication::processEvents();
            lista->window()->repaint();
            std::cout << "[Filtrar → desenhado] " << relogio.elapsed() << " ms, " << c.vendas.value().size() << " vendas"
                      << std::endl;
            ASSERT_EQ(c.vendas.value().size(), size_t(kVendas));
            EXPECT_EQ(lista->findChild<QLabel *>(QStringLiteral("Total"))->text(), ext::money(kVendas * 80));
            foto(lista, QStringLiteral("4_mes_filtrado"));

            // Drawn once: one card per sale in view, none twice.
            auto *rolagem = lista->findChild<QAbstractScrollArea *>(QStringLiteral("Lista Vendas"));
            ASSERT_TRUE(rolagem);
            EXPECT_EQ(QSet<QString>(vigia.cartoes.begin(), vigia.cartoes.end()).size(), vigia.cartoes.size());
            EXPECT_LT(vigia.cartoes.size(), 40) << "cards made for sales out of view";
            EXPECT_EQ(numeroDoCartao(cartaoEm(rolagem->viewport(), QPoint(30, 12))), QStringLiteral("Nº 001.%1").arg(kVendas));

            // The scroll bar dragged to its end: the oldest sale of the month.
            QScrollBar *barra = rolagem->verticalScrollBar();
            ASSERT_TRUE(barra->isVisible());
            arrastarAteOFim(barra);
            auto maisAntigaEmVista = [&] {
                for (auto *cartao : lista->findChildren<QWidget *>(QStringLiteral("Cartao Venda")))
                    if (cartao->isVisible() && numeroDoCartao(cartao) == QStringLiteral("Nº 001.1") &&
                        QRect(cartao->mapTo(rolagem->viewport(), QPoint()), cartao->size()).intersects(rolagem->viewport()->rect()))
                        return true;
                return false;
            };
            EXPECT_TRUE(esperar([&] { return barra->value() == barra->maximum() && maisAntigaEmVista(); }, 10000))
                << barra->value() << " of " << barra->maximum();
            foto(lista, QStringLiteral("5_fim_do_mes"));
            EXPECT_LT(lista->findChildren<QWidget *>(QStringLiteral("Cartao Venda")).size(), 40);

            // Each answer drawn, counted; a period chip and Filtrar, by clicks.
            int respostas = 0;
            const QPropertyNotifier respondeu = c.vendas.addNotifier([&] { ++respostas; });
            auto filtrar = [&](int chip) {
                const int antes = respostas;
                pela_janela::clicar(lista->findChild<QWidget *>(QStringLiteral("chip periodo %1").arg(chip)));
                pela_janela::clicar(painel->filtrarButton());
                return esperar([&] { return respostas > antes && !c.filtrando.value(); }, 60000);
            };
            // The card at that height of the view: its number and where it starts.
            auto naAltura = [&](int y) {
                QWidget *cartao = cartaoEm(rolagem->viewport(), QPoint(30, y));
                return std::make_pair(numeroDoCartao(cartao), cartao ? cartao->mapTo(rolagem->viewport(), QPoint()).y() : 0);
            };

            // A month scrolled 60 wheel steps down, then today filtered: the newest sale of the day at the top.
            ASSERT_TRUE(filtrar(2));
            pela_janela::rolar(rolagem->viewport(), -60);
            ASSERT_GT(barra->value(), 2000);
            ASSERT_TRUE(filtrar(0));  // Hoje
            foto(lista, QStringLiteral("6_hoje_depois_de_rolar"));
            EXPECT_EQ(barra->value(), 0);
            EXPECT_EQ(naAltura(12), std::make_pair(QStringLiteral("Nº 001.%1").arg(c.vendas.value().front().codigoVenda), 0));

            // Down the month again, a sale opened by a click and its summary left by the back arrow:
            // the list stands where it stood, that sale in sight.
            ASSERT_TRUE(filtrar(2));
            pela_janela::rolar(rolagem->viewport(), -90);
            const int meio = rolagem->viewport()->height() / 2;
            const auto antes = naAltura(meio);
            ASSERT_FALSE(antes.first.isEmpty());
            foto(lista, QStringLiteral("7_mes_antes_da_venda"));
            bool noResumo = false;
            // The summary's back arrow, once the summary shows that sale (its app bar is drawn anew until then).
            pela_janela::quando(
                [&]() -> QWidget * {
                    auto *resumo = qobject_cast<PdvVendaResumoPage *>(nav().currentPage());
                    if (!resumo || !resumo->isVisible() || resumo->controller().loading.value()) return nullptr;
                    for (auto *barraApp : resumo->findChildren<QWidget *>(QStringLiteral("AppBar resumo")))
                        for (auto *t : barraApp->findChildren<QLabel *>())
                            if (barraApp->isVisible() && t->text().contains(antes.first))
                                return barraApp->findChild<QToolButton *>(QStringLiteral("app bar voltar"));
                    return nullptr;
                },
                [&](QWidget *voltar) {
                    noResumo = true;
                    voltar->window()->grab().save(pastaDeSaida() + QStringLiteral("/balcao_8_resumo_da_venda.png"));
                    pela_janela::clicar(voltar);
                },
                30000);
            const int respostasAntes = respostas;
            pela_janela::clicar(cartaoEm(rolagem->viewport(), QPoint(30, meio)), QPoint(30, 12));
            ASSERT_TRUE(esperar([&] { return noResumo && nav().currentPage() == lista && respostas > respostasAntes &&
                                             !c.filtrando.value(); },
                                60000))
                << nav().currentPath().toStdString();
            QApplication::processEvents();
            foto(lista, QStringLiteral("9_mes_de_volta_da_venda"));
            EXPECT_EQ(naAltura(meio), antes);
            percorrida = true;
            pela_janela::tecla(lista, Qt::Key_Escape);
        },
        120000);
    pela_janela::clicar(balcao->botaoMenu());
    ASSERT_TRUE(esperar([&] { return balcao->menuLateral() && balcao->menuLateral()->isVisible(); }));
    QWidget *entrada = balcao->menuLateral()->linha(QStringLiteral("Buscar negociações"));
    ASSERT_TRUE(entrada);
    pela_janela::clicar(entrada);
    ASSERT_TRUE(esperar([&] { return percorrida && nav().currentPage() == balcao; }, 120000)) << nav().currentPath().toStdString();
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QStringLiteral(" / ")).toStdString();
}

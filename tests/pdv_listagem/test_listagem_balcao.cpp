// A month of 2,000 sales looked up at the counter, on a desktop, through the
// program's own root module and a real database file: Caixa → Buscar
// negociações → 1M → Filtrar, by clicks. The window keeps painting while the
// query runs (its overlay is up), the answer is drawn once, with cards only
// for the sales in view, and the oldest sale is reached by scrolling.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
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

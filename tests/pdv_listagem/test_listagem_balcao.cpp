// A month of 2,000 sales looked up at the counter, on a desktop, through the
// program's own root module and a real database file: Caixa → Buscar
// negociações → 1M → Filtrar, by clicks. The window keeps painting while the
// query runs (its overlay is up), the answer is drawn once, with cards only
// for the sales in view, and the oldest sale is reached by scrolling.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/support/screenshot_checks.h"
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
#include "tests/support/guardado.h"

#include <QAbstractScrollArea>
#include <QPropertyNotifier>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using relatorios_teste::esperar;
constexpr int kVendas = 2000;

QString foto(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    const QString caminho = pastaDeSaida() + QStringLiteral("/balcao_") + nome + QStringLiteral(".png");
    w->window()->grab().save(caminho);
    return caminho;
}

// The counter reached from the dashboard by clicks, and its side menu's
// "Buscar negociações", which waits in the list until it closes.
class NoBalcao : public relatorios_teste::NoPrograma {
protected:
    PdvPage *abrirBalcao() {
        QWidget *caixa = doDashboard(QStringLiteral("BtnCaixa"));
        if (!caixa) return nullptr;
        pela_janela::clicar(caixa);
        const Guardado<PdvPage> balcao = pagina<PdvPage>();
        EXPECT_TRUE(balcao) << nav().currentPath().toStdString();
        if (!balcao || !esperar([&] { return !balcao->controller().isLoading.value(); }, 20000)) return nullptr;
        return balcao;
    }
    void buscarNegociacoes(Guardado<PdvPage> balcao) {
        pela_janela::clicar(balcao->botaoMenu());
        ASSERT_TRUE(esperar([&] { return balcao->menuLateral() && balcao->menuLateral()->isVisible(); }));
        QWidget *entrada = balcao->menuLateral()->linha(QStringLiteral("Buscar negociações"));
        ASSERT_TRUE(entrada);
        pela_janela::clicar(entrada);
    }
};

// The shop of the report tests with a month of sales at this device, in a
// window wide enough for the filter panel beside the list.
class MesNoBalcao : public NoBalcao {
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
    const Guardado<PdvPage> balcao = abrirBalcao();
    ASSERT_TRUE(balcao);

    // The side menu opens the list and waits in it until it closes: what
    // follows runs from the event loop, once the list is there.
    bool percorrida = false;
    pela_janela::quando(
        [&]() -> QWidget * {
            auto *p = qobject_cast<PdvListagemPage *>(nav().currentPage());
            return p && p->isVisible() && !p->controller().filtrando.value() ? p : nullptr;
        },
        [&](QWidget *w) {
            const Guardado lista = static_cast<PdvListagemPage *>(w);
            auto &c = lista->controller();
            foto(lista, QStringLiteral("1_hoje"));
            const Guardado painel = qobject_cast<FiltrosWidget *>(lista->painelFiltros());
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
            const Guardado rolagem = lista->findChild<QAbstractScrollArea *>(QStringLiteral("Lista Vendas"));
            ASSERT_TRUE(rolagem);
            EXPECT_EQ(QSet<QString>(vigia.cartoes.begin(), vigia.cartoes.end()).size(), vigia.cartoes.size());
            EXPECT_LT(vigia.cartoes.size(), 40) << "cards made for sales out of view";
            EXPECT_EQ(numeroDoCartao(cartaoEm(rolagem->viewport(), QPoint(30, 12))), QStringLiteral("Nº 001.%1").arg(kVendas));

            // The scroll bar dragged to its end: the oldest sale of the month.
            const Guardado<QScrollBar> barra = rolagem->verticalScrollBar();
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
    buscarNegociacoes(balcao);
    ASSERT_TRUE(esperar([&] { return percorrida && nav().currentPage() == balcao; }, 120000)) << nav().currentPath().toStdString();
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QStringLiteral(" / ")).toStdString();
}

namespace {

// Three sales of today at this device, each paid 60 in cash and 40 by card:
// one live, whose card payment the user cancelled afterwards (60 in all); one cancelled by
// the user, its forms deleted a millisecond after it (as the deletion once
// stamped them); one cancelled with the same moment on all its rows.
class CanceladasNoBalcao : public NoBalcao {
protected:
    void semear() override {
        auto db = SQFLiteHelper::getDb();
        const QDateTime hoje(QDate::currentDate(), QTime(0, 1));
        const auto iso = [&](int segundos, int ms = 0) { return dateTimeToIso(hoje.addSecs(segundos).addMSecs(ms)); };
        struct Venda {
            QString id;
            int codigo;
            QVariant deletada, formasDeletadas, cartaoCanceladoPeloUsuario;
            double total = 100;
        };
        const Venda vendas[] = {{QStringLiteral("viva"), 1, QVariant(), QVariant(), iso(40), 60},
                                {QStringLiteral("velha"), 2, iso(70, 473), iso(70, 474), QVariant()},
                                {QStringLiteral("nova"), 3, iso(100, 473), iso(100, 473), QVariant()}};
        for (const Venda &v : vendas) {
            const QString criado = iso(v.codigo * 30);
            db->execute(QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, data_hora_deletado, "
                                       "cancelada_pelo_usuario, codigo_venda, codigo_dispositivo, id_dispositivo, "
                                       "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                                       "valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                                       "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                                       "valor_total, valor_pago, valor_troco, tipo_venda) "
                                       "VALUES (?1, ?2, ?2, ?3, ?4, ?5, 1, ?6, ?7, 0, 0, ?7, 0, 0, 0, ?7, 0, ?7, ?7, 0, 1)"),
                        {v.id, criado, v.deletada, v.deletada.isNull() ? 0 : 1, v.codigo, relatorios_teste::kDispositivo1,
                         v.total});
            db->execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                       "forma_pagamento, valor, data_hora_deletado, pagamento_cancelado_pelo_usuario) "
                                       "VALUES (?, ?, ?, 0, 60, ?, 0), (?, ?, ?, 1, 40, ?, ?)"),
                        {v.id + QStringLiteral("-0"), criado, v.id, v.formasDeletadas, v.id + QStringLiteral("-1"), criado, v.id,
                         v.cartaoCanceladoPeloUsuario.isNull() ? v.formasDeletadas : v.cartaoCanceladoPeloUsuario,
                         v.cartaoCanceladoPeloUsuario.isNull() ? 0 : 1});
        }
    }
};

}  // namespace

TEST_F(CanceladasNoBalcao, ACancelledSalesCardShowsItsPaymentsWhateverTheirStamps) {
    const Guardado<PdvPage> balcao = abrirBalcao();
    ASSERT_TRUE(balcao);

    // The card of each sale: whether it reads "Cancelada", and its payment line.
    QMap<QString, QPair<bool, QString>> cartoes;
    pela_janela::quando(
        [&]() -> QWidget * {
            auto *p = qobject_cast<PdvListagemPage *>(nav().currentPage());
            return p && p->isVisible() && !p->controller().filtrando.value() ? p : nullptr;
        },
        [&](Guardado<QWidget> lista) {
            QApplication::processEvents();
            foto(lista, QStringLiteral("canceladas"));
            for (auto *cartao : lista->findChildren<QWidget *>(QStringLiteral("Cartao Venda"))) {
                if (!cartao->isVisible()) continue;
                auto *pagamento = cartao->findChild<QLabel *>(QStringLiteral("pagamento"));
                cartoes.insert(numeroDoCartao(cartao), {cartao->findChild<QLabel *>(QStringLiteral("Cancelada")) != nullptr,
                                                        pagamento ? pagamento->text() : QStringLiteral("(sem linha)")});
            }
            pela_janela::tecla(lista, Qt::Key_Escape);
        },
        60000);
    buscarNegociacoes(balcao);
    ASSERT_TRUE(esperar([&] { return !cartoes.isEmpty() && nav().currentPage() == balcao; }, 60000))
        << nav().currentPath().toStdString();
    const QString ambas = QStringLiteral("Dinheiro ") + ext::money(60) + QStringLiteral(" + Cartão de crédito ") + ext::money(40);
    using Cartao = QPair<bool, QString>;
    EXPECT_EQ(cartoes.value(QStringLiteral("Nº 001.1")), Cartao(false, QStringLiteral("Dinheiro ") + ext::money(60)))
        << "the form the user cancelled is not listed";
    EXPECT_EQ(cartoes.value(QStringLiteral("Nº 001.2")), Cartao(true, ambas)) << "forms stamped a millisecond after the sale";
    EXPECT_EQ(cartoes.value(QStringLiteral("Nº 001.3")), Cartao(true, ambas));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// A sale finished at the counter by keys shows its card; the same sale found
// in the sale list and deleted there by clicks: back at the counter, neither
// its total nor its print and share buttons are left.
TEST_F(NoBalcao, TheLastSaleCardLeavesWithTheSaleDeletedFromTheList) {
    widget_->resize(1280, 720);
    const Guardado<PdvPage> balcao = abrirBalcao();
    ASSERT_TRUE(balcao);
    PdvController &c = balcao->controller();
    // "sal" typed picks the one product it names; F9 opens the payment, F9 there finishes in cash.
    balcao->setFocus();
    pela_janela::digitar(balcao, QStringLiteral("sal"));
    ASSERT_TRUE(esperar([&] { return c.produtosFiltrados.value().size() == 1; }));
    pela_janela::tecla(balcao, Qt::Key_Return);
    ASSERT_TRUE(esperar([&] { return c.venda.value()->itensNaoCancelados().size() == 1; }));
    // An F9 within a moment of the last accepted key counts as its repeat: pressed again then.
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    const auto naPagina = [&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
        return pagamento && pagamento->pronto();
    };
    for (int i = 0; i < 3 && !naPagina(); ++i) {
        pela_janela::tecla(janela(), Qt::Key_F9);
        esperar(naPagina, 1000);
    }
    ASSERT_TRUE(esperar(naPagina)) << nav().currentPath().toStdString();
    QTest::qWait(450);
    pela_janela::tecla(janela(), Qt::Key_F9);
    const auto cartao = [&]() -> UltimaVendaWidget * {
        for (auto *w : balcao->findChildren<UltimaVendaWidget *>())
            if (w->isVisible()) return w;
        return nullptr;
    };
    ASSERT_TRUE(esperar([&] { return nav().currentPage() == balcao && !QApplication::activeModalWidget() && cartao(); }, 30000))
        << nav().currentPath().toStdString();
    const auto id = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL"));
    ASSERT_EQ(id.size(), 1);
    const QString idVenda = id.first().first().toString();
    QImage shot = screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/balcao_ultima_venda.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, ext::money(3)));
    ASSERT_TRUE(cartao()->findChild<QToolButton *>(QStringLiteral("Imprimir")));

    // ≡ → Buscar negociações → the sale's card → Excluir → EXCLUIR, the steps closed, back to the counter.
    bool excluida = false;
    pela_janela::quando(
        [&]() -> QWidget * {
            auto *p = qobject_cast<PdvListagemPage *>(nav().currentPage());
            if (!p || !p->isVisible() || p->controller().filtrando.value()) return nullptr;
            for (auto *w : p->findChildren<QWidget *>(QStringLiteral("Cartao Venda")))
                if (w->isVisible() && numeroDoCartao(w) == QStringLiteral("Nº 001.1")) return w;
            return nullptr;
        },
        [&](Guardado<QWidget> venda) {
            const Guardado<QWidget> lista = nav().currentPage();
            pela_janela::quando(
                [&]() -> QWidget * {
                    auto *resumo = qobject_cast<PdvVendaResumoPage *>(nav().currentPage());
                    if (!resumo || !resumo->isVisible() || resumo->controller().loading.value()) return nullptr;
                    for (auto *b : resumo->findChildren<QPushButton *>())
                        if (b->isVisible() && b->isEnabled() && b->text() == QStringLiteral("Excluir")) return b;
                    return nullptr;
                },
                [&](QWidget *excluir) {
                    pela_janela::quando([] { return pela_janela::aberta("ConfirmarExclusaoNegociacaoDialog"); },
                                        [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Excluir"))); });
                    pela_janela::quando(
                        [] {
                            auto *d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
                            return d && d->controller()->operacaoFinalizada.value() ? StepperExcluirNegociacaoDialog::botaoFechar(d)
                                                                                    : nullptr;
                        },
                        [&](QWidget *ok) {
                            excluida = true;
                            pela_janela::clicar(ok);
                        },
                        30000);
                    pela_janela::clicar(excluir);
                },
                30000);
            pela_janela::clicar(venda, QPoint(30, 12));
            // Back on the list, it leaves for the counter.
            ASSERT_TRUE(esperar([&] { return excluida && lista && nav().currentPage() == lista && !QApplication::activeModalWidget(); },
                                30000))
                << nav().currentPath().toStdString();
            pela_janela::tecla(lista, Qt::Key_Escape);
        },
        60000);
    buscarNegociacoes(balcao);
    ASSERT_TRUE(esperar([&] { return excluida && nav().currentPage() == balcao && !QApplication::activeModalWidget(); }, 60000))
        << nav().currentPath().toStdString();
    EXPECT_FALSE(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {idVenda})
                     .first().first().isNull());
    QTest::qWait(100);
    shot = screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/balcao_ultima_venda_excluida.png"));
    EXPECT_FALSE(cartao()) << "the deleted sale's card";
    EXPECT_FALSE(screenshot::textDrawn(janela(), shot, ext::money(3))) << "its total";
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// Party orders on the board, in the program's own root under a window
// manager, by clicks: the catalogue import stores orders of one-flavour
// pizzas and of plain lines, from one item to the most an order may bring;
// with each as the newest, Delivery is clicked on the dashboard, the board
// opens it beside the list, a click on another card and back on its own
// opens it again, and an order that arrives while the board is open gets
// its card and opens by a click; the largest is paid from the board.
#include "app/modules/integracoes/delivery/components/importar_pedido/limites_pedido.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_button_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/delivery_screens/pedido_festa.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Pedido {
    int itens;
    bool pizzas;  // one-flavour pizzas, else plain lines
};

QString nome(const Pedido &p) {
    return QString::number(p.itens) + (p.pizzas ? QStringLiteral("_pizzas") : QStringLiteral("_linhas"));
}

// What an edit at the counter did: the line deleted, and whether the step
// dialog was drawn while the order was saved.
struct Edicao {
    QString apagada;
    bool etapaDesenhada = false;
};

class PedidoFesta : public ::testing::Test {
protected:
    void SetUp() override {
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        root_ = std::make_unique<root_app::Root>();
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dev-1', codigo_dispositivo = 3"));
        ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Pizzaria da Ana")));
        loja_ = std::make_unique<pedido_festa::Loja>();
        ASSERT_TRUE(root_app::mostrarAtiva(*root_, QRect(20, 20, 1200, 740)));
        root_->nav().push(QStringLiteral("/dashboard/"));
        root_app::settle(5);
    }
    void TearDown() override {
        loja_.reset();
        root_.reset();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
    }

    // The order imported as the poll imports it; its sale's id.
    QString importar(const Pedido &p) { return loja_->importar(p.itens, p.pizzas).base.id.value_or(QString()); }

    template <class P>
    P *pagina(int ms = 60000) {
        P *p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root_->nav().currentPage())) != nullptr; }, ms))
            << "on " << root_->nav().currentPath().toStdString();
        root_app::settle(5);
        return p;
    }

    // Delivery clicked on the dashboard: the board, once loaded.
    DeliveryPage *abrirQuadro() {
        Guardado<QPushButton> tile = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (auto *b : root_->widget->findChildren<QPushButton *>(QStringLiteral("BtnDeliveryCard")))
                    if (b->isVisible()) tile = b;
                return tile != nullptr;
            },
            10000));
        if (!tile) return nullptr;
        // The tiles take no tap within 400 ms of the page opening.
        QTest::qWait(450);
        pela_janela::clicar(tile);
        auto *page = pagina<DeliveryPage>();
        if (page) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value(); }, 60000));
        }
        root_app::settle(5);
        return page;
    }

    // The board's back arrow: the dashboard again.
    void voltar(DeliveryPage *page) {
        QToolButton *seta = nullptr;
        for (auto *b : page->findChildren<QToolButton *>(QStringLiteral("app bar voltar")))
            if (b->isVisible()) seta = b;
        ASSERT_TRUE(seta);
        pela_janela::clicar(seta);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dynamic_cast<DeliveryPage *>(root_->nav().currentPage()); }, 10000));
        root_app::settle(5);
    }

    static DeliveryPedidoItemWidget *card(DeliveryPage *page, const QString &id) {
        for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
            if (c->isVisible() && c->pedido()->base.value().id == id) return c;
        return nullptr;
    }

    // A click on the order's card, scrolled into sight first as a wheel would.
    static void clicarCard(Guardado<DeliveryPage> page, const QString &id) {
        const Guardado<DeliveryPedidoItemWidget> c = card(page, id);
        ASSERT_TRUE(c) << id.toStdString();
        if (auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("scroll pedidos"))) scroll->ensureWidgetVisible(c);
        root_app::settle(3);
        pela_janela::clicar(c);
    }

    // The panel shows the order `id` with `linhas` rows: its title at the
    // top and, scrolled to the end as the scroll bar is dragged there, its
    // last row and its totals below it; then back at the top.
    static ::testing::AssertionResult painelMostra(DeliveryPage *page, const QString &id, int linhas, const QString &foto = {}) {
        const Guardado painel = page->findChild<DeliveryPedidoWidget *>(QStringLiteral("DeliveryPedidoWidget"));
        if (!painel || !painel->isVisible()) return ::testing::AssertionFailure() << "no panel";
        if (!QTest::qWaitFor([&] {
                const auto m = painel->modelo();
                return m.pedido && m.pedido->base.value().id == id && m.itens.size() == linhas;
            }, 60000))
            return ::testing::AssertionFailure() << "the panel holds " << painel->modelo().itens.size() << " rows of "
                                                 << (painel->modelo().pedido ? "another order" : "no order");
        root_app::settle(3);
        const auto m = painel->modelo();
        if (!screenshot::textDrawn(painel, screenshot::take(painel), m.titulo))
            return ::testing::AssertionFailure() << m.titulo.toStdString() << " not drawn";
        auto *rolagem = painel->findChild<QScrollArea *>(QStringLiteral("rolagem"));
        if (!rolagem) return ::testing::AssertionFailure() << "no scrolling sections";
        const Guardado<QScrollBar> barra = rolagem->verticalScrollBar();
        barra->setValue(barra->maximum());
        root_app::settle(3);
        const QImage fim = foto.isEmpty() ? screenshot::take(painel)
                                          : screenshot::save(painel, pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral(".png"));
        ResumoItemWidget *ultima = nullptr;
        for (auto *r : painel->findChildren<ResumoItemWidget *>())
            if (r->isVisible() && r->item() == m.itens.last().first) ultima = r;
        if (!ultima) return ::testing::AssertionFailure() << "the last row is not made at the end";
        for (const QString &t : {QStringLiteral("Total a pagar"), ext::money(m.pedido->valorTotal())})
            if (!screenshot::textDrawn(painel, fim, t)) return ::testing::AssertionFailure() << t.toStdString() << " not drawn";
        barra->setValue(0);
        root_app::settle(3);
        return ::testing::AssertionSuccess();
    }

    // The till open, the order `id` opened on the board and moved on by the
    // panel's button up to FINALIZAR (whatever a move asks on the way,
    // "CONTINUAR", answered by a click): that button.
    QPushButton *ateFinalizar(DeliveryPage *page);
    // EDITAR on the board for the open order, its first line deleted at the
    // counter by its menu (Deletar item, DELETAR ITEM) once the counter's
    // total reads `totalDepois`, then F9 twice; back on the board.
    Edicao editarApagandoAPrimeira(Guardado<DeliveryPage> page, double totalDepois);
    void abrirPagamentoEVoltar(DeliveryPage *page, QPushButton *finalizar, const std::function<void(PdvPagamentoPage *)> &naPagina,
                               bool pagar = false);

    std::unique_ptr<root_app::Root> root_;
    std::unique_ptr<pedido_festa::Loja> loja_;
};

TEST_F(PedidoFesta, TheNewestPartyOrderOpensAtTheBoardsStartAndByAClick) {
    // Around where a panel's watchers outgrew what was kept for them (62 to
    // 65 items), and up to the largest order the import takes.
    ASSERT_EQ(limites_pedido::kItensMaximosPedido, 9999);
    const Pedido pedidos[] = {{1, false},    {62, true},    {63, true},    {64, false},  {64, true},
                              {65, false},   {200, true},   {2000, true},  {9999, true}};
    QString anterior;
    for (const Pedido &p : pedidos) {
        SCOPED_TRACE(nome(p).toStdString());
        const QString id = importar(p);
        ASSERT_FALSE(id.isEmpty());
        const Guardado<DeliveryPage> page = abrirQuadro();
        ASSERT_TRUE(page);
        screenshot::save(page->window(), pastaDeSaida() + QStringLiteral("/delivery_festa_") + nome(p) + QStringLiteral(".png"));
        EXPECT_TRUE(painelMostra(page, id, p.itens, QStringLiteral("delivery_festa_") + nome(p) + QStringLiteral("_fim")))
            << "opened with the board";
        if (!anterior.isEmpty()) {
            clicarCard(page, anterior);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                auto *painel = page->findChild<DeliveryPedidoWidget *>(QStringLiteral("DeliveryPedidoWidget"));
                return painel && painel->modelo().pedido && painel->modelo().pedido->base.value().id == anterior;
            }, 60000)) << "a click on the previous order's card opens it";
            clicarCard(page, id);
            EXPECT_TRUE(painelMostra(page, id, p.itens)) << "opened again by a click on its card";
        }
        anterior = id;
        if (p.itens == 9999) {
            // One more arrives while the board is open, as the poll brings it.
            const Pedido novo{65, true};
            const QString idNovo = importar(novo);
            DeliveryModule::recarregarQuadroAberto();
            ASSERT_TRUE(QTest::qWaitFor([&] { return card(page, idNovo) != nullptr; }, 60000)) << "the new order gets its card";
            EXPECT_TRUE(painelMostra(page, id, p.itens)) << "the open order stays open";
            clicarCard(page, idNovo);
            EXPECT_TRUE(painelMostra(page, idNovo, novo.itens)) << "the new order opens by a click";
        }
        voltar(page);
    }
}

// The visible button of that text in the active dialog, if any.
QAbstractButton *botaoDoDialogo(const QString &texto) {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return nullptr;
    for (auto *b : modal->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text() == texto) return b;
    return nullptr;
}

QPushButton *PedidoFesta::ateFinalizar(DeliveryPage *page) {
    const auto botao = [&]() -> QPushButton * {
        for (auto *b : page->findChildren<DeliveryButtonWidget *>(QStringLiteral("btnProximoStatus")))
            if (b->isVisible() && b->botao()->isEnabled()) return b->botao();
        return nullptr;
    };
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto *b = botaoDoDialogo(QStringLiteral("CONTINUAR")))
            QTimer::singleShot(0, [alvo = QPointer<QAbstractButton>(b)] {
                if (alvo) pela_janela::clicar(alvo);
            });
    });
    vigia.start();
    QStringList passos;
    for (int i = 0; i < 6; ++i) {
        Guardado<QPushButton> b = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (b = botao()) != nullptr; }, 60000)) << passos.join('>').toStdString();
        if (!b || b->text() == QStringLiteral("FINALIZAR")) break;
        const QString antes = b->text();
        passos << antes;
        pela_janela::clicar(b);
        EXPECT_TRUE(QTest::qWaitFor([&] { return (b = botao()) != nullptr && b->text() != antes; }, 60000)) << antes.toStdString();
        root_app::settle(3);
    }
    QPushButton *finalizar = botao();
    EXPECT_TRUE(finalizar && finalizar->text() == QStringLiteral("FINALIZAR")) << passos.join('>').toStdString();
    return finalizar && finalizar->text() == QStringLiteral("FINALIZAR") ? finalizar : nullptr;
}

void abrirCaixa() {
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                       "VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dev-1')"));
}

// FINALIZAR clicked on the board: once the payment page shows its lines,
// `naPagina` sees it and the page is left by Esc (or paid by its finishing
// button, `pagar`), back to the board.
void PedidoFesta::abrirPagamentoEVoltar(DeliveryPage *page, QPushButton *finalizar,
                                         const std::function<void(PdvPagamentoPage *)> &naPagina, bool pagar) {
    RoteiroDialogos r;
    r.passo("pagamento", [&] {
        const Guardado p = qobject_cast<PdvPagamentoPage *>(root_->nav().currentPage());
        Guardado<QWidget> botao = p ? p->findChild<QWidget *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
        if (!botao || !pela_janela::alcancavel(botao, botao->rect().center())) return false;
        root_app::settle(3);
        if (p->findChildren<ResumoItemWidget *>(QStringLiteral("item pagamento")).isEmpty()) return false;
        naPagina(p);
        // The page takes no key or click in its first moments.
        QTest::qWait(450);
        QTimer::singleShot(0, [alvo = QPointer<QWidget>(p), botao = QPointer<QWidget>(botao), pagar] {
            if (pagar && botao) pela_janela::clicar(botao);
            else if (alvo) pela_janela::tecla(alvo, Qt::Key_Escape);
        });
        return true;
    });
    r.iniciar();
    pela_janela::clicar(finalizar);
    EXPECT_EQ(r.expirado(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_->nav().currentPage() == page; }, 60000));
}

// A pizza order of the board paid by clicks: the payment page draws each
// pizza as the counter's summary does, its flavour in an indented line under it.
TEST_F(PedidoFesta, ThePaymentPageDrawsEachPizzaWithItsFlavour) {
    abrirCaixa();
    const QString id = importar({62, true});
    const Guardado<DeliveryPage> page = abrirQuadro();
    ASSERT_TRUE(page);
    ASSERT_TRUE(painelMostra(page, id, 62));
    QPushButton *finalizar = ateFinalizar(page);
    ASSERT_TRUE(finalizar);
    QStringList primeira;
    int sabores = -1;
    bool desenhado = false;
    abrirPagamentoEVoltar(page, finalizar, [&](Guardado<PdvPagamentoPage> p) {
        const Guardado<ResumoItemWidget> linha = p->findChildren<ResumoItemWidget *>(QStringLiteral("item pagamento")).first();
        primeira = linha->textos();
        sabores = int(linha->findChildren<QWidget *>(QStringLiteral("Sabor")).size());
        const QImage foto = screenshot::save(p->window(), pastaDeSaida() + QStringLiteral("/delivery_festa_pagamento_sabores.png"));
        desenhado = screenshot::textDrawn(p->window(), foto, QStringLiteral("Calabresa"));
    });
    EXPECT_EQ(sabores, 1);
    EXPECT_EQ(primeira.join(QStringLiteral(" | ")).toStdString(),
              (QStringList{QStringLiteral("Pizza grande"), ext::money(30), QStringLiteral("1 UN x ") + ext::money(30) + " ",
                           QStringLiteral("Calabresa"), QStringLiteral("1.0 UN ") + ext::money(30) + " " + ext::money(30)})
                  .join(QStringLiteral(" | "))
                  .toStdString());
    EXPECT_TRUE(desenhado) << "the flavour is drawn";
}

// The largest party order paid from the board by clicks: moved on by the
// panel's button up to FINALIZAR, paid on the payment page, which makes
// only the item lines in sight, and finished behind the step dialog, drawn
// while the sale is stored; the stored sale is the order paid.
TEST_F(PedidoFesta, TheLargestPartyOrderIsPaidFromTheBoard) {
    const int itens = limites_pedido::kItensMaximosPedido;
    abrirCaixa();
    const QString id = importar({itens, true});
    ASSERT_FALSE(id.isEmpty());
    const Guardado<DeliveryPage> page = abrirQuadro();
    ASSERT_TRUE(page);
    ASSERT_TRUE(painelMostra(page, id, itens));
    const Guardado<QPushButton> botaoFinalizar = ateFinalizar(page);
    ASSERT_TRUE(botaoFinalizar);

    // FINALIZAR: the payment page, then its finishing button; the board waits for the page in a loop of its own.
    int linhasNaPagina = -1;
    QImage pagamento, etapas;
    bool etapaDesenhada = false;
    RoteiroDialogos r;
    r.passo("pagamento", [&] {
        const Guardado p = qobject_cast<PdvPagamentoPage *>(root_->nav().currentPage());
        const Guardado<QWidget> finalizar = p ? p->findChild<QWidget *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
        if (!finalizar || !pela_janela::alcancavel(finalizar, finalizar->rect().center())) return false;
        root_app::settle(3);
        linhasNaPagina = int(p->findChildren<ResumoItemWidget *>().size());
        pagamento = screenshot::save(p->window(), pastaDeSaida() + QStringLiteral("/delivery_festa_pagamento.png"));
        // The page takes no key or click in its first moments.
        QTest::qWait(450);
        QTimer::singleShot(0, [alvo = QPointer<QWidget>(finalizar)] {
            if (alvo) pela_janela::clicar(alvo);
        });
        return true;
    });
    r.passo("etapas", [&] {
        const Guardado d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return false;
        etapas = screenshot::save(d, pastaDeSaida() + QStringLiteral("/delivery_festa_finalizando.png"));
        etapaDesenhada = screenshot::textDrawn(d, etapas, QStringLiteral("Finalizando negociação...")) ||
                         screenshot::textDrawn(d, etapas, QStringLiteral("Negociação finalizada"));
        return true;
    });
    r.iniciar();
    pela_janela::clicar(botaoFinalizar);
    EXPECT_EQ(r.expirado(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->nav().currentPage() == page; }, 120000));
    EXPECT_GT(linhasNaPagina, 0) << "the page shows its first lines";
    EXPECT_LT(linhasNaPagina, 100) << "the page makes the lines in sight, not one per line";
    EXPECT_TRUE(etapaDesenhada) << "the step dialog is drawn";
    root_app::settle(5);
    screenshot::save(page->window(), pastaDeSaida() + QStringLiteral("/delivery_festa_pago.png"));

    const auto gravada = VendaRepositoryLocal::criar()->getById(id);
    ASSERT_TRUE(gravada);
    EXPECT_TRUE(gravada->dataHoraFinalizada);
    ASSERT_TRUE(gravada->delivery);
    EXPECT_EQ(gravada->delivery->status, EnumDeliveryPedidoStatus::finalizado);
    EXPECT_EQ(gravada->itens.size(), size_t(itens));
    EXPECT_DOUBLE_EQ(gravada->valorTotal, 30.0 * itens + 5);
    ASSERT_EQ(gravada->pagamento.formasPagamento.size(), 1u);
    EXPECT_DOUBLE_EQ(gravada->pagamento.formasPagamento[0].valor, 30.0 * itens + 5);
    EXPECT_DOUBLE_EQ(gravada->valorPago, 30.0 * itens + 5);
}

Edicao PedidoFesta::editarApagandoAPrimeira(Guardado<DeliveryPage> page, double totalDepois) {
    Edicao e;
    const auto botao = [&](QWidget *onde, const QString &texto) -> QAbstractButton * {
        for (auto *b : onde->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && b->text() == texto) return b;
        return nullptr;
    };
    Guardado<QAbstractButton> editar = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (editar = botao(page, QStringLiteral("EDITAR"))) != nullptr; }, 60000));
    if (!editar) return e;

    const auto balcao = [&] { return qobject_cast<PdvPage *>(root_->nav().currentPage()); };
    const auto clicarDepois = [](QWidget *w, QPoint onde = QPoint(-1, -1)) {
        QTimer::singleShot(0, [alvo = QPointer<QWidget>(w), onde] {
            if (alvo) pela_janela::clicar(alvo, onde);
        });
    };
    RoteiroDialogos r;
    // The board waits for the counter in a loop of its own: the counter is driven from there.
    r.passo("balcão", [&] {
        PdvPage *pdv = balcao();
        auto *resumo = pdv ? pdv->findChild<PdvResumoWidget *>() : nullptr;
        if (!resumo || resumo->linhas().isEmpty()) return false;
        ResumoItemWidget *linha = resumo->linhas().first();
        if (!pela_janela::alcancavel(linha, linha->rect().center())) return false;
        e.apagada = linha->item()->base.value().id.value_or(QString());
        clicarDepois(linha);
        return true;
    });
    r.passo("menu", [] { return pela_janela::clicarNoMenu(QStringLiteral("Deletar item")); });
    r.clicar("confirmação", [] { return botaoDoDialogo(QStringLiteral("DELETAR ITEM")); });
    r.passo("F9 - Confirmar", [&] {
        PdvPage *pdv = balcao();
        if (!pdv || QApplication::activeModalWidget()) return false;
        const auto v = pdv->controller().venda.value();
        if (std::abs(v->valorTotal() - totalDepois) > 0.001) return false;
        QAbstractButton *b = botao(pdv, QStringLiteral("F9 - Confirmar"));
        if (!b || !pela_janela::alcancavel(b, b->rect().center())) return false;
        clicarDepois(b);
        return true;
    });
    r.passo("F9 - Confirmar pedido", [&] {
        auto *entrega = qobject_cast<PdvPagamentoDeliveryPage *>(root_->nav().currentPage());
        QAbstractButton *b = entrega ? botao(entrega, QStringLiteral("F9 - Confirmar pedido")) : nullptr;
        if (!b || !pela_janela::alcancavel(b, b->rect().center())) return false;
        clicarDepois(b);
        return true;
    });
    r.passo("etapas", [&] {
        const Guardado d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return false;
        const QImage etapas = screenshot::save(d, pastaDeSaida() + QStringLiteral("/delivery_festa_salvando.png"));
        e.etapaDesenhada = screenshot::textDrawn(d, etapas, QStringLiteral("Salvando negociação...")) ||
                           screenshot::textDrawn(d, etapas, QStringLiteral("Negociação salva"));
        return true;
    });
    // A script that gave up leaves the board waiting for the counter: the pages go, so that the test fails instead of hanging.
    QTimer desatar;
    desatar.setInterval(100);
    QObject::connect(&desatar, &QTimer::timeout, [&] {
        if (!r.expirado().isEmpty() && !QApplication::activeModalWidget() && root_->nav().currentPage() != page) root_->nav().popPage(root_->nav().currentPage());
    });
    desatar.start();
    r.iniciar();
    pela_janela::clicar(editar);
    desatar.stop();
    EXPECT_EQ(r.expirado(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_->nav().currentPage() == page; }, 120000));
    root_app::settle(5);
    return e;
}

// An order of two pizzas paid from the board, another edited at the
// counter, then a plain order: the counter opened for the plain one
// shows, in every frame it paints, the lines of that order alone, never those
// of an order handled before, and the line deleted by its menu is the one
// stored cancelled.
TEST_F(PedidoFesta, TheCounterOpenedForAnOrderNeverPaintsAnotherOrdersLines) {
    abrirCaixa();
    const QString paga = importar({2, true});
    const Guardado<DeliveryPage> page = abrirQuadro();
    ASSERT_TRUE(page);
    ASSERT_TRUE(painelMostra(page, paga, 2));
    QPushButton *finalizar = ateFinalizar(page);
    ASSERT_TRUE(finalizar);
    abrirPagamentoEVoltar(page, finalizar, [](PdvPagamentoPage *) {}, true);
    const QString pizzas = importar({2, true});
    DeliveryModule::recarregarQuadroAberto();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(page, pizzas) != nullptr; }, 60000));
    clicarCard(page, pizzas);
    ASSERT_TRUE(painelMostra(page, pizzas, 2));
    ASSERT_FALSE(editarApagandoAPrimeira(page, 30.0 + 5).apagada.isEmpty());

    const QString sucos = importar({3, false});
    DeliveryModule::recarregarQuadroAberto();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(page, sucos) != nullptr; }, 60000));
    clicarCard(page, sucos);
    ASSERT_TRUE(painelMostra(page, sucos, 3));
    // The item lines the counter's summary holds when the counter shows and
    // each one it paints, by their descriptions.
    struct Pinturas : QObject {
        QStringList descricoes;
        bool eventFilter(QObject *o, QEvent *ev) override {
            if (ev->type() == QEvent::Show)
                if (auto *pdv = qobject_cast<PdvPage *>(o))
                    for (auto *resumo : pdv->findChildren<PdvResumoWidget *>())
                        for (auto *linha : resumo->linhas()) descricoes << linha->textos().value(0);
            auto *linha = ev->type() == QEvent::Paint ? qobject_cast<ResumoItemWidget *>(o) : nullptr;
            for (QWidget *w = linha; w; w = w->parentWidget())
                if (qobject_cast<PdvResumoWidget *>(w)) {
                    descricoes << linha->textos().value(0);
                    break;
                }
            return false;
        }
    } pinturas;
    qApp->installEventFilter(&pinturas);
    const Edicao e = editarApagandoAPrimeira(page, 2 * 7.5 + 5);
    qApp->removeEventFilter(&pinturas);
    EXPECT_FALSE(pinturas.descricoes.isEmpty());
    EXPECT_FALSE(pinturas.descricoes.contains(QStringLiteral("Pizza grande"))) << pinturas.descricoes.join(", ").toStdString();
    const auto gravada = VendaRepositoryLocal::criar()->getById(sucos);
    ASSERT_TRUE(gravada);
    int canceladas = 0;
    for (const auto &i : gravada->itens)
        if (i.cancelado) {
            ++canceladas;
            EXPECT_EQ(i.base.id.value_or(QString()), e.apagada);
        }
    EXPECT_EQ(canceladas, 1);
    EXPECT_DOUBLE_EQ(gravada->valorTotal, 2 * 7.5 + 5);
}

// The largest party order edited at the counter by clicks: EDITAR on the
// board, a pizza deleted from its lines, F9 twice; the save runs behind the
// step dialog, drawn while the sale is stored, and the stored sale is the
// order less that pizza.
TEST_F(PedidoFesta, TheLargestPartyOrderEditedAtTheCounterIsSaved) {
    const int itens = limites_pedido::kItensMaximosPedido;
    const QString id = importar({itens, true});
    ASSERT_FALSE(id.isEmpty());
    const Guardado<DeliveryPage> page = abrirQuadro();
    ASSERT_TRUE(page);
    ASSERT_TRUE(painelMostra(page, id, itens));
    const Edicao e = editarApagandoAPrimeira(page, 30.0 * (itens - 1) + 5);
    const QString apagada = e.apagada;
    EXPECT_TRUE(e.etapaDesenhada) << "the step dialog is drawn";
    screenshot::save(page->window(), pastaDeSaida() + QStringLiteral("/delivery_festa_editado.png"));

    const auto gravada = VendaRepositoryLocal::criar()->getById(id);
    ASSERT_TRUE(gravada);
    EXPECT_FALSE(gravada->dataHoraFinalizada);
    ASSERT_EQ(gravada->itens.size(), size_t(itens));
    int canceladas = 0;
    for (const auto &i : gravada->itens) {
        if (!i.cancelado) continue;
        ++canceladas;
        EXPECT_EQ(i.base.id.value_or(QString()), apagada);
    }
    EXPECT_EQ(canceladas, 1);
    EXPECT_DOUBLE_EQ(gravada->valorTotal, 30.0 * (itens - 1) + 5);
}

}  // namespace

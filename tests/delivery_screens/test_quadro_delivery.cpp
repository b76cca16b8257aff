// The delivery board mounted as the program mounts it, over a real file:
// the two-pane rule, the order page that follows the window's width, taps
// and the cards rebuilt from every reload.
#include "tests/delivery_screens/quadro_fixture.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using quadro_delivery::assentar;
using quadro_delivery::QuadroDelivery;

// Each pass mounts its own board over the same two orders and checks that every sign of the layout
// agrees: the page's orientation, the controller's, the list width, the panel, the open order and
// the buttons.
TEST_F(QuadroDelivery, TwoPanesOnlyWiderThan680) {
    // The creation order does not decide the outcome, the time does: 600 seconds ago against 60
    // seconds ago puts novo at the top of the list.
    const VendaDto antigo = salvar(pedido(S::aberto, agora_.addSecs(-600)));
    const VendaDto novo = salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    struct Caso {
        int largura;
        bool paisagem;
    };
    // The two widths sit on either side of the limit, which is strict: 680 is still one pane and
    // 681 is the first width with two.
    for (const Caso c : {Caso{680, false}, Caso{681, true}}) {
        SCOPED_TRACE(c.largura);
        auto *page = abrir(c.largura);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->orientacao().isLandscape(), c.paisagem);
        EXPECT_EQ(page->controller()->orientation.value(), c.paisagem ? Qt::Horizontal : Qt::Vertical);
        auto *lista = page->findChild<QWidget *>(QStringLiteral("lista pedidos"));
        ASSERT_TRUE(lista);
        // With two panes the list keeps a fixed width and the panel gets the rest; with one pane
        // the list fills the window, so 680 is expected there.
        EXPECT_EQ(lista->width(), c.paisagem ? DeliveryPage::kLarguraLista : c.largura);
        auto *painel = page->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"));
        // In portrait the panel may be missing or merely hidden, and both count as not shown. In
        // landscape it must exist and be visible.
        EXPECT_EQ(painel != nullptr && painel->isVisible(), c.paisagem);
        // Newest first; in landscape the first order opens in the panel.
        ASSERT_EQ(cards(page).size(), 2);
        // An empty string stands for no open order, which is what portrait expects until a card is
        // tapped.
        EXPECT_EQ(idAberto(), c.paisagem ? *novo.base.id : QString());
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible(), c.paisagem);
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("BtnCompartilhar"))->isVisible(), c.paisagem);
        int visiveis = 0;
        // Several buttons can share this name, so the visible ones are counted: exactly one may
        // show, whatever the width.
        for (auto *b : page->findChildren<QToolButton *>(QStringLiteral("BtnNovoDelivery"))) visiveis += b->isVisible();
        EXPECT_EQ(visiveis, 1);
        // The board is popped before the next width, so that pass starts from a newly opened page
        // instead of a resized one.
        nav_->popPage(nav_->currentPage());
        assentar();
    }
    (void)antigo;
}

// One board goes through 1000, 600 and 1000 pixels without being reopened, so this covers the
// change of layout on a live page, not the layout chosen at opening.
TEST_F(QuadroDelivery, NarrowingOpensTheOrderPageAndWideningClosesItAndClearsTheSelection) {
    salvar(pedido(S::aberto, agora_.addSecs(-600)));
    const VendaDto novo = salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    ASSERT_EQ(idAberto(), *novo.base.id);

    host_->resize(600, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/visualizar"); }, 2000));
    // Held weakly: the order's page leaves by itself once the window is wide again.
    const QPointer<DeliveryPedidoPage> pagina = qobject_cast<DeliveryPedidoPage *>(nav_->currentPage());
    ASSERT_TRUE(pagina);
    // Being not landscape is not enough here: the wait also asks for an orientation that has been
    // set, so a page that has not measured itself yet does not pass as portrait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pagina && !pagina->orientacao().isLandscape() && pagina->orientacao().orientation(); }, 2000));
    QTest::qWait(150);
    // The waits run the event loop, in which the page can be destroyed, so the weak pointer is
    // checked again before use.
    ASSERT_TRUE(pagina);
    EXPECT_EQ(idAberto(), *novo.base.id) << "the page shows the order that was open";
    EXPECT_TRUE(pagina->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"))->isVisible());
    EXPECT_TRUE(pagina->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible());

    host_->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/"); }, 2000));
    assentar();
    EXPECT_EQ(aberto(), nullptr) << "back on the board the selection is cleared";
    EXPECT_TRUE(page->orientacao().isLandscape());
    // Resize events or timers still pending get time to run, so a second opening that comes late
    // would be caught by the path check.
    QTest::qWait(200);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/")) << "nothing opens again";
}

TEST_F(QuadroDelivery, NarrowingWithNothingOpenOpensNothing) {
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    ASSERT_EQ(aberto(), nullptr) << "an empty board selects nothing";
    host_->resize(600, 700);
    // There is no condition to wait for when nothing should happen, so the loop runs for a fixed
    // time before the path is checked.
    QTest::qWait(250);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("delivery vazio"))->isVisible());
}

TEST_F(QuadroDelivery, ATapSelectsInLandscapeAndOpensThePageInPortrait) {
    const VendaDto antigo = salvar(pedido(S::aberto, agora_.addSecs(-600)));
    salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    // Index 1 is the older order, as the list is newest first. Index 0 is already open in
    // landscape, so tapping it would prove nothing.
    pela_janela::clicar(cards(page).at(1));
    EXPECT_EQ(idAberto(), *antigo.base.id);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
    nav_->popPage(nav_->currentPage());
    assentar();

    page = abrir(500);
    ASSERT_TRUE(page);
    ASSERT_EQ(aberto(), nullptr);
    pela_janela::clicar(cards(page).at(1));
    ASSERT_EQ(nav_->currentPath(), QStringLiteral("/delivery/visualizar"));
    // The route changes as soon as the tap is handled, but the order is only waited for: the page
    // may be on screen before its sale is open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return idAberto() == *antigo.base.id; }, 2000)) << "the page loads its order";
    nav_->popPage(nav_->currentPage());
    assentar();
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
    EXPECT_EQ(aberto(), nullptr) << "closing the page leaves no order open";
}

// Every reload brings new stores: the cards are made again from them and the
// old stores are let go, with their tickers stopped.
TEST_F(QuadroDelivery, EachReloadRebuildsTheCardsFromTheNewList) {
    salvar(pedido(S::aberto, agora_.addSecs(-60)));
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    // Held weakly so that the test does not keep the store alive itself; a shared pointer here
    // would stop it from ever expiring.
    std::weak_ptr<VendaStore> antigo = page->controller()->pedidos.value().at(0);
    page->controller()->load();
    assentar();
    ASSERT_EQ(cards(page).size(), 1);
    EXPECT_TRUE(antigo.expired()) << "no card or panel holds the old sale";
    // This compares the pointers, not the ids: the same sale in an outdated store would fail.
    EXPECT_EQ(aberto(), page->controller()->pedidos.value().at(0)) << "the panel follows the new store";

    salvar(pedido(S::aberto, agora_));
    page->controller()->load();
    assentar();
    EXPECT_EQ(cards(page).size(), 2);
}

// An order that reaches an empty open board (a poller's reload) opens in the panel when tapped.
TEST_F(QuadroDelivery, AnOrderArrivingOnAnEmptyBoardOpensWhenTapped) {
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    // The order is saved after the board is mounted, and the explicit load below is what brings it
    // to the list.
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    page->controller()->load();
    assentar();
    ASSERT_EQ(cards(page).size(), 1);
    pela_janela::clicar(cards(page).at(0));
    EXPECT_EQ(idAberto(), *v.base.id);
}

TEST_F(QuadroDelivery, EveryVisitGetsFreshControllersAndTheOrderPageRefusesAnythingButASale) {
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    // Both controllers are watched through weak pointers, so their expiry after the pop shows that
    // nothing else still owns them.
    std::weak_ptr<DeliveryController> primeiro = page->controller();
    std::weak_ptr<DeliveryPedidoController> primeiroPedido = page->pedidoController();
    // The cast gives the address of the interface part of the controller, so both sides compare
    // the same kind of pointer to one object.
    EXPECT_EQ(modular::Modular::get<IDeliveryPedidos>().get(), static_cast<IDeliveryPedidos *>(page->controller().get()))
        << "the counter's delivery payment page finds this board";
    QPointer<QWidget> vivo(page);
    nav_->popPage(nav_->currentPage());
    assentar();
    EXPECT_FALSE(vivo) << "the board is gone";
    EXPECT_TRUE(primeiro.expired());
    EXPECT_TRUE(primeiroPedido.expired());
    page = abrir(1000);
    ASSERT_TRUE(page);
    EXPECT_NE(page->controller().get(), nullptr);

    EXPECT_ANY_THROW(nav_->push(QStringLiteral("/delivery/visualizar"), QVariant(5)));
    EXPECT_ANY_THROW(nav_->push(QStringLiteral("/delivery/visualizar")));
    // A refused push must leave the navigation where it was, with the board still the current
    // page.
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
}

// An own order deleted from the board's panel and from the order page: the
// step dialog keeps its outcome on screen until the operator closes it, and
// print and share leave with the order.
TEST_F(QuadroDelivery, ADeletedOrderWaitsForTheOperatorAndLeavesPrintAndShare) {
    // 1000 deletes from the board's panel, and 600 from the order page, which has to be opened by
    // a tap first.
    for (const int largura : {1000, 600}) {
        SCOPED_TRACE(largura);
        const VendaDto v = salvar(pedido(S::aberto, agora_.addSecs(-60)));
        auto *page = abrir(largura);
        ASSERT_TRUE(page);
        // On the wide pass this stays the board; on the narrow one it is replaced by the order
        // page, so the checks below serve both.
        Guardado<QWidget> tela = page;
        if (largura < DeliveryPage::kLarguraDoisPaineis) {
            pela_janela::clicar(cards(page).first());
            // The single equals sign is meant: the wait stores the current page and ends once the
            // cast succeeds.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (tela = qobject_cast<DeliveryPedidoPage *>(nav_->currentPage())); }, 3000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return aberto() != nullptr; }, 3000));
            QTest::qWait(50);
        }
        ASSERT_EQ(idAberto(), *v.base.id);
        const Guardado imprimir = tela->findChild<QToolButton *>(QStringLiteral("BtnImprimir"));
        const Guardado compartilhar = tela->findChild<QToolButton *>(QStringLiteral("BtnCompartilhar"));
        // Both buttons must be visible first, or finding them hidden after the deletion would show
        // nothing.
        ASSERT_TRUE(imprimir->isVisible() && compartilhar->isVisible());

        // The answers to the dialogs are prepared and started before the tap on EXCLUIR, because
        // the modal dialogs appear as a result of that tap.
        RoteiroDialogos r;
        bool abertoNoFim = false;
        QStringList passos;
        r.clicar("Excluir o pedido?", "ConfirmDialog", QStringLiteral("btn confirmar"));
        // The step reports false until the dialog is up and its operation has finished. What it
        // sees is copied to outer variables, as the dialog is closed by the time the expectations
        // run.
        r.passo("passos", [&] {
            const Guardado d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
            if (!d || !d->controller()->operacaoFinalizada.value()) return false;
            // Well past the 300 ms after which a dialog that closes itself goes.
            QTest::qWait(600);
            abertoNoFim = d->isVisible();
            passos = RoteiroDialogos::textos(d);
            return true;
        });
        r.clicar("OK", [] {
            // Another active modal dialog, or none, gives a null button instead of a click in the
            // wrong place.
            auto *d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
            return d ? StepperExcluirNegociacaoDialog::botaoFechar(d) : nullptr;
        });
        r.iniciar();
        QPushButton *excluir = nullptr;
        // The button is found by its text, and hidden ones are skipped because they cannot take
        // the tap.
        for (auto *b : tela->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("EXCLUIR")) excluir = b;
        ASSERT_TRUE(excluir);
        pela_janela::clicar(excluir);
        // Both conditions are needed: the script can have made its last click while a dialog is
        // still closing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou() && !QApplication::activeModalWidget(); }, 20000))
            << r.expirado().toStdString();
        EXPECT_EQ(r.expirado(), QString());
        EXPECT_TRUE(abertoNoFim) << "only the operator closes the step dialog";
        EXPECT_TRUE(passos.contains(QStringLiteral("Pedido excluído"))) << passos.join('|').toStdString();
        assentar();
        EXPECT_TRUE(scalar(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {*v.base.id}).isValid());
        // The sale stays selected but marked as cancelled, which lets the panel go on showing it
        // with its new state.
        ASSERT_TRUE(aberto() && aberto()->cancelada()) << "the deleted order stays on screen";
        EXPECT_FALSE(imprimir->isVisible()) << "nothing to print for a deleted order";
        EXPECT_FALSE(compartilhar->isVisible());
        auto *painel = tela->findChild<DeliveryPedidoWidget *>();
        ASSERT_TRUE(painel);
        // The text is looked for in a picture of the widget, so it has to be really drawn, not
        // just set on a label.
        EXPECT_TRUE(screenshot::textDrawn(painel, screenshot::take(painel), QStringLiteral("Excluído")));
        EXPECT_FALSE(screenshot::textDrawn(tela, screenshot::take(tela), QStringLiteral("EDITAR"))) << "and no action";
        while (nav_->canPop()) nav_->popPage(nav_->currentPage());
        assentar();
    }
}

}  // namespace

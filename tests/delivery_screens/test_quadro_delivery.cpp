// The delivery board mounted as the program mounts it, over a real file:
// the two-pane rule, the order page that follows the window's width, taps
// and the cards rebuilt from every reload.
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/pages/pedido/delivery_pedido_page.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/support/janela.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Lets closed pages go and queued work run.
void assentar() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class QuadroDelivery : public DeliveryBoard {
protected:
    struct Raiz : modular::Module {
        QuadroDelivery *t;
        explicit Raiz(QuadroDelivery *t) : t(t) {}
        void binds(modular::Binds &b) override {
            b.instance<IVendaService>(std::static_pointer_cast<IVendaService>(t->service_));
            b.instance<IVendaRepositoryLocal>(std::make_shared<VendaRepositoryLocal>(vendaFilhosDosProprietarios()));
            b.instance<IIntegracoesPedidoErrorService>(std::static_pointer_cast<IIntegracoesPedidoErrorService>(t->erros_));
            b.instance<IConfiguracaoIFoodService>(std::static_pointer_cast<IConfiguracaoIFoodService>(t->ifood_));
            b.instance<IVendaSincService>(std::static_pointer_cast<IVendaSincService>(t->nuvem_));
        }
        void routes(modular::RouteTable &r) override {
            r.child("/", [](const modular::RouteArgs &) { return new QLabel(QStringLiteral("início")); });
            r.module("/delivery", std::make_shared<DeliveryModule>());
        }
    };

    void SetUp() override {
        DeliveryBoard::SetUp();
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(this));
        host_ = std::make_unique<QStackedWidget>();
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate(QStringLiteral("/"));
    }
    void TearDown() override {
        nav_.reset();
        host_.reset();
        app_.reset();
        DeliveryBoard::TearDown();
    }

    // The board opened in a window of that width, its start-up load done.
    DeliveryPage *abrir(int largura) {
        host_->resize(largura, 700);
        host_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
        nav_->push(QStringLiteral("/delivery/"));
        auto *page = qobject_cast<DeliveryPage *>(nav_->currentPage());
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value() && cards(page).size() ==
                                                     page->controller()->pedidos.value().size(); }, 3000));
        QTest::qWait(20);
        return page;
    }
    static QList<DeliveryPedidoItemWidget *> cards(QWidget *page) {
        QList<DeliveryPedidoItemWidget *> r;
        for (auto *c : page->findChildren<DeliveryPedidoItemWidget *>())
            if (c->isVisibleTo(page)) r << c;
        return r;
    }
    VendaPtr aberto() { return modular::Modular::get<DeliveryPedidoController>()->pedido.value(); }
    QString idAberto() { return aberto() ? aberto()->base.value().id.value_or(QString()) : QString(); }

    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

TEST_F(QuadroDelivery, TwoPanesOnlyWiderThan680) {
    const VendaDto antigo = salvar(pedido(S::aberto, agora_.addSecs(-600)));
    const VendaDto novo = salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    struct Caso {
        int largura;
        bool paisagem;
    };
    for (const Caso c : {Caso{680, false}, Caso{681, true}}) {
        SCOPED_TRACE(c.largura);
        auto *page = abrir(c.largura);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->orientacao().isLandscape(), c.paisagem);
        EXPECT_EQ(page->controller()->orientation.value(), c.paisagem ? Qt::Horizontal : Qt::Vertical);
        auto *lista = page->findChild<QWidget *>(QStringLiteral("lista pedidos"));
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->width(), c.paisagem ? DeliveryPage::kLarguraLista : c.largura);
        auto *painel = page->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"));
        EXPECT_EQ(painel != nullptr && painel->isVisible(), c.paisagem);
        // Newest first; in landscape the first order opens in the panel.
        ASSERT_EQ(cards(page).size(), 2);
        EXPECT_EQ(idAberto(), c.paisagem ? *novo.base.id : QString());
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible(), c.paisagem);
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("BtnCompartilhar"))->isVisible(), c.paisagem);
        int visiveis = 0;
        for (auto *b : page->findChildren<QToolButton *>(QStringLiteral("BtnNovoDelivery"))) visiveis += b->isVisible();
        EXPECT_EQ(visiveis, 1);
        nav_->pop();
        assentar();
    }
    (void)antigo;
}

TEST_F(QuadroDelivery, NarrowingOpensTheOrderPageAndWideningClosesItAndClearsTheSelection) {
    salvar(pedido(S::aberto, agora_.addSecs(-600)));
    const VendaDto novo = salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    ASSERT_EQ(idAberto(), *novo.base.id);

    host_->resize(600, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/visualizar"); }, 2000));
    auto *pagina = qobject_cast<DeliveryPedidoPage *>(nav_->currentPage());
    ASSERT_TRUE(pagina);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pagina->orientacao().isLandscape() && pagina->orientacao().orientation(); }, 2000));
    QTest::qWait(150);
    EXPECT_EQ(idAberto(), *novo.base.id) << "the page shows the order that was open";
    EXPECT_TRUE(pagina->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"))->isVisible());
    EXPECT_TRUE(pagina->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible());

    host_->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/"); }, 2000));
    assentar();
    EXPECT_EQ(aberto(), nullptr) << "back on the board the selection is cleared";
    EXPECT_TRUE(page->orientacao().isLandscape());
    QTest::qWait(200);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/")) << "nothing opens again";
}

TEST_F(QuadroDelivery, NarrowingWithNothingOpenOpensNothing) {
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    ASSERT_EQ(aberto(), nullptr) << "an empty board selects nothing";
    host_->resize(600, 700);
    QTest::qWait(250);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("delivery vazio"))->isVisible());
}

TEST_F(QuadroDelivery, ATapSelectsInLandscapeAndOpensThePageInPortrait) {
    const VendaDto antigo = salvar(pedido(S::aberto, agora_.addSecs(-600)));
    salvar(pedido(S::emPreparo, agora_.addSecs(-60)));
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    pela_janela::clicar(cards(page).at(1));
    EXPECT_EQ(idAberto(), *antigo.base.id);
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
    nav_->pop();
    assentar();

    page = abrir(500);
    ASSERT_TRUE(page);
    ASSERT_EQ(aberto(), nullptr);
    pela_janela::clicar(cards(page).at(1));
    ASSERT_EQ(nav_->currentPath(), QStringLiteral("/delivery/visualizar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return idAberto() == *antigo.base.id; }, 2000)) << "the page loads its order";
    nav_->pop();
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
    std::weak_ptr<VendaStore> antigo = page->controller()->pedidos.value().at(0);
    page->controller()->load();
    assentar();
    ASSERT_EQ(cards(page).size(), 1);
    EXPECT_TRUE(antigo.expired()) << "no card or panel holds the old sale";
    EXPECT_EQ(aberto(), page->controller()->pedidos.value().at(0)) << "the panel follows the new store";

    salvar(pedido(S::aberto, agora_));
    page->controller()->load();
    assentar();
    EXPECT_EQ(cards(page).size(), 2);
}

TEST_F(QuadroDelivery, EveryVisitGetsFreshControllersAndTheOrderPageRefusesAnythingButASale) {
    auto *page = abrir(1000);
    ASSERT_TRUE(page);
    std::weak_ptr<DeliveryController> primeiro = page->controller();
    std::weak_ptr<DeliveryPedidoController> primeiroPedido = page->pedidoController();
    EXPECT_EQ(modular::Modular::get<IDeliveryPedidos>().get(), static_cast<IDeliveryPedidos *>(page->controller().get()))
        << "the counter's delivery payment page finds this board";
    QPointer<QWidget> vivo(page);
    nav_->pop();
    assentar();
    EXPECT_FALSE(vivo) << "the board is gone";
    EXPECT_TRUE(primeiro.expired());
    EXPECT_TRUE(primeiroPedido.expired());
    page = abrir(1000);
    ASSERT_TRUE(page);
    EXPECT_NE(page->controller().get(), nullptr);

    EXPECT_ANY_THROW(nav_->push(QStringLiteral("/delivery/visualizar"), QVariant(5)));
    EXPECT_ANY_THROW(nav_->push(QStringLiteral("/delivery/visualizar")));
    EXPECT_EQ(nav_->currentPath(), QStringLiteral("/delivery/"));
}

}  // namespace

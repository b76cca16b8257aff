/*
 * Mounts the real delivery module in a small modular application whose root binds the services of
 * the base fixture. Set-up builds the application, a stacked widget as window and a navigator over
 * both; tear-down takes them apart in reverse. Tests open the board through abrir, which waits
 * until the visible cards match the loaded orders. They can then change the shared fakes and read
 * the open order from the injected controller.
 */
#pragma once

// The delivery board mounted as the program mounts it, over the board's
// fixture: a real file, fakes for the cloud, iFood and the settings.
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/pages/pedido/delivery_pedido_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace quadro_delivery {

// Lets closed pages go and queued work run.
inline void assentar() {
    for (int i = 0; i < 3; ++i) {
        // Deferred deletes are sent by name because processEvents alone can leave them pending.
        // The loop repeats since handling one event may post another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The iFood menu queue as the board sees it: a count and a push.
struct CardapioIFoodFalso : ISincronizacaoIFoodService {
    int pendentes = 0;
    int envios = 0;
    void sincronizar() override {
        ++envios;
        // One push empties the whole queue: with pendentes at 3, a call leaves 0 and raises envios
        // by 1.
        pendentes = 0;
    }
    void limparBase() override {}
    int quantidadeItensParaSincronizar() const override { return pendentes; }
    void save(SincronizacaoIFoodDto &) override {}
    bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &) const override { return false; }
    void limparIdsPizzaInutilizados() override {}
};

class QuadroDelivery : public DeliveryBoard {
protected:
    struct Raiz : modular::Module {
        // A plain pointer to the fixture, which must outlive the module. TearDown drops app_ while
        // the fixture is still whole.
        QuadroDelivery *t;
        explicit Raiz(QuadroDelivery *t) : t(t) {}
        void binds(modular::Binds &b) override {
            // The casts share ownership of the fixture's own objects, so what a test changes there
            // is what the board sees.
            b.instance<IVendaService>(std::static_pointer_cast<IVendaService>(t->service_));
            b.instance<IVendaRepositoryLocal>(VendaRepositoryLocal::criar());
            b.instance<IIntegracoesPedidoErrorService>(std::static_pointer_cast<IIntegracoesPedidoErrorService>(t->erros_));
            b.instance<IConfiguracaoIFoodService>(std::static_pointer_cast<IConfiguracaoIFoodService>(t->ifood_));
            b.instance<IVendaSincService>(std::static_pointer_cast<IVendaSincService>(t->nuvem_));
            b.instance<ISincronizacaoIFoodService>(std::static_pointer_cast<ISincronizacaoIFoodService>(t->cardapio_));
            // No cloud of products here.
            b.lazySingleton<IProdutoSincService>([](modular::Injector &) { return std::shared_ptr<IProdutoSincService>(); });
        }
        void routes(modular::RouteTable &r) override {
            r.child("/", [](const modular::RouteArgs &) { return new QLabel(QStringLiteral("início")); });
            r.module("/delivery", std::make_shared<DeliveryModule>());
        }
    };

    void SetUp() override {
        // Goes first, because the root module binds services that belong to the base fixture.
        DeliveryBoard::SetUp();
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(this));
        host_ = std::make_unique<QStackedWidget>();
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate(QStringLiteral("/"));
    }
    void TearDown() override {
        // The navigator holds a raw pointer to the host and works on the application's root, so it
        // goes before both.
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
        const Guardado page = qobject_cast<DeliveryPage *>(nav_->currentPage());
        EXPECT_TRUE(page);
        // EXPECT_TRUE records the failure but does not stop, hence this return. Callers get null
        // when another page is on top.
        if (!page) return nullptr;
        // The start-up load is queued behind the push: let it run before
        // "no orders, no cards" can count as loaded.
        assentar();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading.value() && cards(page).size() ==
                                                     page->controller()->pedidos.value().size(); }, 3000));
        // Keeps the event loop running a little longer, so work queued by the new cards is handled
        // before the caller looks.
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
    // An empty string covers two cases: no order is open, or the open one has no id.
    QString idAberto() { return aberto() ? aberto()->base.value().id.value_or(QString()) : QString(); }

    // Exists from the fixture's construction, so a test can set pendentes before it opens the
    // board.
    std::shared_ptr<CardapioIFoodFalso> cardapio_ = std::make_shared<CardapioIFoodFalso>();
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

}  // namespace quadro_delivery

/*
 * Shows one order on a page of its own, over the same kind of controllers the board uses. The
 * order comes in as an argument but is shown only through pedidoController_: a delayed load puts
 * it there, and atualizar then chooses between the loading, failure and detail views. Share and
 * print go through DeliveryPage's static functions. When the window widens, the page takes itself
 * off the navigator.
 */
#include "app/modules/integracoes/delivery/pages/pedido/delivery_pedido_page.h"

#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

DeliveryPedidoPage::DeliveryPedidoPage(VendaPtr pedido, std::shared_ptr<DeliveryController> controller,
                                       std::shared_ptr<DeliveryPedidoController> pedidoController, QWidget *parent)
    : QWidget(parent),
      argumento_(std::move(pedido)),
      controller_(std::move(controller)),
      pedidoController_(std::move(pedidoController)) {
    setObjectName(QStringLiteral("DeliveryPedidoPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    compartilhar_ = DeliveryPage::botaoCompartilhar();
    imprimir_ = DeliveryPage::botaoImprimir();
    connect(compartilhar_, &QToolButton::clicked, this, [this] { compartilhar(); });
    connect(imprimir_, &QToolButton::clicked, this, [this] { imprimir(); });
    col->addWidget(new AppBarWidget(QStringLiteral("Pedido"), {compartilhar_, imprimir_}));
    // Uses the board's own threshold, so this page gives way at the width where the board can show
    // two panes.
    col->addWidget(new DefaultOrientationBuilder([this](QWidget *, Orientation) { return construir(); }, orientacao_,
                                                 double(DeliveryPage::kLarguraDoisPaineis)),
                   1);

    ouvinte_ = OrientationController::listener([this](Orientation o) { aoMudarOrientacao(o); });
    orientacao_.addListener(ouvinte_);
    auto atualizar = [this] { this->atualizar(); };
    notifiers_.push_back(pedidoController_->isLoading.addNotifier(atualizar));
    // The actions leave with the order's deletion, not only with another order.
    acoes_ = observable::reaction(
        [this] {
            // The pair is what the reaction watches: the pointer tells a different order, the bool
            // a cancellation of the same one. With no order it is null and false.
            const auto p = pedidoController_->pedido.value();
            return std::pair(p.get(), p && !p->cancelada());
        },
        [this](const auto &) { this->atualizar(); });
    this->atualizar();

    // Loaded once the page is up; what is typed meanwhile waits for the order.
    teclas_adiantadas::depois(100, this, [this] {
        try {
            pedidoController_->load(argumento_);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        }
    });
}

DeliveryPedidoPage::~DeliveryPedidoPage() {
    // Subscriptions end before the widgets go, because atualizar reaches the two buttons through
    // plain pointers.
    notifiers_.clear();
    acoes_.reset();
    orientacao_.removeListener(ouvinte_);
    // The detail view goes before the controllers it points at.
    delete layout();
    // The widgets outlive their deleted layout as children of the page, and have to go while the
    // controller members still exist.
    for (auto *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) delete w;
}

QWidget *DeliveryPedidoPage::construir() {
    auto *pilha = new QStackedWidget;
    pilha->setObjectName(QStringLiteral("pedido corpo"));
    auto *carregando = new QWidget;
    auto *cl = new QVBoxLayout(carregando);
    cl->addWidget(new ProgressRing, 0, Qt::AlignCenter);
    // The order of the addWidget calls fixes the indexes atualizar uses: 0 loading, 1 failure
    // notice, 2 detail.
    pilha->addWidget(carregando);
    pilha->addWidget(new NenhumRegistroWidget(QStringLiteral("Não foi possível carregar o pedido.")));
    auto *detalhe = new DeliveryPedidoWidget(controller_.get(), pedidoController_.get());
    detalhe->setObjectName(QStringLiteral("DeliveryPedidoWidget"));
    pilha->addWidget(detalhe);
    vista_ = pilha;
    // A new stack starts at index 0, the loading view. A change of orientation alone fires no
    // notifier, so without this call a rebuilt view would stay there.
    QTimer::singleShot(0, this, [this] { atualizar(); });
    return pilha;
}

void DeliveryPedidoPage::atualizar() {
    const auto pedido = pedidoController_->pedido.value();
    const bool acoes = pedido && !pedido->cancelada();
    compartilhar_->setVisible(acoes);
    imprimir_->setVisible(acoes);
    // The buttons are updated even when no view exists yet; only the choice of index needs one.
    if (!vista_) return;
    // Loading wins over the order: index 0 is shown even if an order is already set.
    if (pedidoController_->isLoading.value()) vista_->setCurrentIndex(0);
    else vista_->setCurrentIndex(pedido ? 2 : 1);
}

void DeliveryPedidoPage::aoMudarOrientacao(Orientation o) {
    // Wide enough for the board's two panes: the board shows the order again.
    QTimer::singleShot(150, this, [this, o] {
        if (o != Orientation::landscape) return;
        auto *nav = modular::Modular::navigator();
        // After the delay another page may lie on top or this one may already be leaving, so it
        // pops only while it is the current page.
        if (nav && nav->currentPage() == this) nav->popPage(this);
    });
}

// The order is read from the controller at the click and not from argumento_, so it is the one on
// display.
void DeliveryPedidoPage::imprimir() { DeliveryPage::imprimir(this, *controller_, pedidoController_->pedido.value()); }

void DeliveryPedidoPage::compartilhar() { DeliveryPage::compartilhar(this, *controller_, pedidoController_->pedido.value()); }

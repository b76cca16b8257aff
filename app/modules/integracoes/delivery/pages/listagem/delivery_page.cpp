/*
 * Builds the delivery board and keeps it in step with two shared controllers, one holding the list
 * of orders and the other the order open in detail. The orientation builder asks construir for a
 * view, which starts out empty; atualizarCorpo fills it from the controller's properties and runs
 * again when they change. The first load waits until the page is shown. A tap sets the open order
 * in landscape and pushes the order page in portrait. On closing, subscriptions end first, then
 * the widgets go, then the controllers are released.
 */
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/integracoes_pedido_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_icon_button.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used by the catch blocks below: an exception must not leave a Qt slot or timer callback, so it
// ends here as a dialog over ctx.
void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }

// The button is returned without a parent; whoever calls this has to place it in a widget that
// owns it.
QToolButton *acao(AppIcon icone, const QString &nome, const QString &dica) {
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFixedSize(40, 40);
    app_icons::setButtonIcon(b, icone);
    return b;
}

QFrame *divisor() {
    auto *linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    linha->setFixedHeight(1);
    linha->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    return linha;
}

// The orders' column with its right border in the divider colour.
class ColunaComBorda : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

}  // namespace

void ColunaComBorda::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    // The last pixel column, x = 399 for a width of 400. listaPedidos keeps a right margin of 1 in
    // landscape, otherwise the scroll area would cover this line.
    p.drawLine(width() - 1, 0, width() - 1, height());
}

DeliveryPage::DeliveryPage(std::shared_ptr<DeliveryController> controller,
                           std::shared_ptr<DeliveryPedidoController> pedidoController, bool liberarBindings, QWidget *parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      pedidoController_(std::move(pedidoController)),
      liberarBindings_(liberarBindings) {
    setObjectName(QStringLiteral("DeliveryPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    pedidosErro_ = new PedidoErrorIconButton(false, 0, [this] { abrirPedidosComErro(); });
    compartilhar_ = botaoCompartilhar();
    imprimir_ = botaoImprimir();
    connect(compartilhar_, &QToolButton::clicked, this, [this] { compartilhar(); });
    connect(imprimir_, &QToolButton::clicked, this, [this] { imprimir(); });
    appBar_ = new AppBarWidget(QStringLiteral("Delivery"), {pedidosErro_, compartilhar_, imprimir_});
    col->addWidget(appBar_);

    corpo_ = new QWidget;
    corpo_->setObjectName(QStringLiteral("corpo delivery"));
    // The body can change size through the layout alone, and the indicator, which no layout
    // manages, has to follow it.
    corpo_->installEventFilter(this);
    auto *cl = new QVBoxLayout(corpo_);
    cl->setContentsMargins(0, 0, 0, 0);
    // The threshold is kLarguraDoisPaineis. orientacao_ is the object that the listener below,
    // iniciar and onTapPedido work with, so the view and the handling of a tap go by the same
    // orientation.
    builder_ = new DefaultOrientationBuilder([this](QWidget *, Orientation o) { return construir(o); }, orientacao_,
                                             double(kLarguraDoisPaineis));
    // The two panes never hold the window wide: narrower, the board turns to one.
    builder_->setMinimumSize(1, 1);
    cl->addWidget(builder_);
    // While loading the body is the indicator alone; the builder beneath
    // keeps following the width.
    carregando_ = new QWidget(corpo_);
    // A child of corpo_ that is not added to its layout: it lies over the builder instead of
    // sharing the space with it. posicionarSobreposicoes gives it its geometry.
    carregando_->setObjectName(QStringLiteral("carregando delivery"));
    carregando_->setAutoFillBackground(true);
    auto *il = new QVBoxLayout(carregando_);
    il->addWidget(new ProgressRing, 0, Qt::AlignCenter);
    carregando_->hide();
    col->addWidget(corpo_, 1);

    // The listener is kept in a member because the destructor needs the same one to remove it.
    ouvinte_ = OrientationController::listener([this](Orientation o) { aoMudarOrientacao(o); });
    orientacao_.addListener(ouvinte_);

    auto acoes = [this] { atualizarAcoes(); };
    auto corpo = [this] { atualizarCorpo(); };
    // A QPropertyNotifier unsubscribes when it is destroyed, so each handle has to be stored for
    // as long as the page wants the calls.
    notifiers_.push_back(controller_->qtdPedidosComErroIFood.addNotifier(acoes));
    notifiers_.push_back(controller_->qtdPedidosComErroCatalogo.addNotifier(acoes));
    // Print and share follow the open order, also when it is deleted while open.
    impressao_ = observable::reaction([this] { return controller_->podeImprimir(); }, [this](bool) { atualizarAcoes(); });
    notifiers_.push_back(controller_->isLoading.addNotifier(corpo));
    notifiers_.push_back(controller_->pedidos.addNotifier(corpo));
    notifiers_.push_back(controller_->sincronizacaoIFoodPendente.addNotifier(corpo));
    notifiers_.push_back(controller_->iFoodMerchantData.addNotifier(corpo));
    // Notifiers fire on later changes only. These two calls apply the values the controllers
    // already hold, and they come last because they use the widgets made above.
    atualizarAcoes();
    atualizarCorpo();
}

DeliveryPage::~DeliveryPage() {
    // Subscriptions end before any widget is deleted; a property changing during the teardown
    // would otherwise reach atualizarAcoes or atualizarCorpo with dangling pointers.
    notifiers_.clear();
    impressao_.reset();
    orientacao_.removeListener(ouvinte_);
    // The cards and the panel go before the controllers they point at.
    delete layout();
    // Deleting a layout leaves its widgets alive as children of the page. They are deleted here
    // because the base destructor would do it only after the shared_ptr members had let go of the
    // controllers. The loop runs over a list made beforehand, so deleting does not disturb it.
    for (auto *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) delete w;
    if (liberarBindings_) {
        // Its own instances only, never those of a board opened since.
        modular::Modular::injector().dispose(pedidoController_);
        modular::Modular::injector().dispose(controller_);
    } else {
        // Without liberarBindings the injector is left alone and only the board's controller is
        // told to dispose; pedidoController_ is just let go with the member.
        controller_->dispose();
    }
}

void DeliveryPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    posicionarSobreposicoes();
    // Show events come again whenever the page is hidden and shown; only the first one starts the
    // load.
    if (iniciado_) return;
    iniciado_ = true;
    // The load starts from the event loop, after the show event has been handled. With this as
    // context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { iniciar(); });
}

void DeliveryPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionarSobreposicoes();
}

bool DeliveryPage::eventFilter(QObject *o, QEvent *e) {
    // Watches the three widgets that carry something placed by hand. coluna_ and vazio_ read null
    // when their view is gone and then match nothing. The event is only observed, and it still
    // reaches its widget.
    if (e->type() == QEvent::Resize && (o == corpo_ || o == coluna_.data() || o == vazio_.data())) posicionarSobreposicoes();
    return QWidget::eventFilter(o, e);
}

// Places what no layout manages: the indicator over the whole body, and the add button 16 px from
// the right and bottom edges of its owner. In an owner of 400 x 600 the 56 px button goes to x =
// 400 - 56 - 16 = 328 and y = 600 - 56 - 16 = 528.
void DeliveryPage::posicionarSobreposicoes() {
    carregando_->setGeometry(corpo_->rect());
    if (carregando_->isVisible()) carregando_->raise();
    // In portrait both the list and the empty notice have their own button, as the stack shows one
    // of them at a time. In landscape vazio_ is null and is skipped.
    for (QWidget *dono : {coluna_.data(), vazio_.data()}) {
        if (!dono) continue;
        if (auto *fab = dono->findChild<QToolButton *>(QStringLiteral("BtnNovoDelivery"), Qt::FindDirectChildrenOnly)) {
            fab->move(dono->width() - fab->width() - 16, dono->height() - fab->height() - 16);
            fab->raise();
        }
    }
}

void DeliveryPage::iniciar() {
    try {
        controller_->load();
        const auto o = orientacao_.orientation();
        // The orientation is an optional. While it is empty the controller is told nothing here,
        // and aoMudarOrientacao passes on later changes.
        if (o) controller_->setOrientation(*o == Orientation::landscape ? Qt::Horizontal : Qt::Vertical);
        const auto lista = controller_->pedidos.value();
        // Read after the load, so the first entry is from the new list. Only landscape opens it at
        // once, since there the panel is in view; an empty optional compares unequal and selects
        // nothing.
        if (!lista.isEmpty() && o == Orientation::landscape) pedidoController_->setPedido(lista.first());
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void DeliveryPage::aoMudarOrientacao(Orientation o) {
    controller_->setOrientation(o == Orientation::landscape ? Qt::Horizontal : Qt::Vertical);
    // After the layout settled: a narrowed board hands its open order to the order page.
    QTimer::singleShot(100, this, [this, o] {
        // A turn to landscape needs no hand-over: the panel built for it works on the same
        // pedidoController_.
        if (o != Orientation::portrait) return;
        if (const auto pedido = pedidoController_->pedido.value()) abrirPaginaPedido(pedido);
    });
}

void DeliveryPage::abrirPaginaPedido(const VendaPtr &pedido) {
    // The callback holds a weak reference, so a pushed page neither keeps the controller alive nor
    // reaches it once it has been released.
    std::weak_ptr<DeliveryPedidoController> fraco = pedidoController_;
    modular::Modular::to().push(route().module(QStringLiteral("delivery")).page(QStringLiteral("visualizar")).to(),
                                QVariant::fromValue(pedido), [fraco](const QVariant &) {
                                    if (auto p = fraco.lock()) p->setPedido(nullptr);
                                });
}

// Makes a whole new view for the orientation and points coluna_, itens_ and vazio_ at its parts.
// They are QPointers, so parts of a deleted view read as null rather than dangling.
QWidget *DeliveryPage::construir(Orientation o) {
    auto *vista = new QWidget;
    vista->setObjectName(o == Orientation::landscape ? QStringLiteral("delivery paisagem") : QStringLiteral("delivery retrato"));
    if (o == Orientation::landscape) {
        auto *linha = new QHBoxLayout(vista);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(0);
        linha->addWidget(listaPedidos(true));
        auto *painel = new DeliveryPedidoWidget(controller_.get(), pedidoController_.get());
        painel->setObjectName(QStringLiteral("DeliveryPedidoWidget"));
        // Full height: the panel scrolls its own sections from the top.
        linha->addWidget(painel, 1);
        // Null tells atualizarCorpo that there is no stack to switch, and preencherLista that
        // there is no second place for the store.
        vazio_ = nullptr;
    } else {
        auto *pilha = new QStackedWidget(vista);
        pilha->setObjectName(QStringLiteral("pilha retrato"));
        auto *l = new QVBoxLayout(vista);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pilha);
        auto *vazio = new QWidget;
        vazio->setObjectName(QStringLiteral("delivery vazio"));
        auto *vl = new QVBoxLayout(vazio);
        auto *loja = new QWidget;
        // preencherLista finds this holder by its name and refills it, so the name has to stay the
        // same in both places.
        loja->setObjectName(QStringLiteral("loja ifood vazio"));
        auto *ll = new QVBoxLayout(loja);
        ll->setContentsMargins(0, 0, 0, 0);
        vl->addWidget(loja);
        vl->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum pedido encontrado.")), 1);
        floatingActionButtonNovoDelivery(vazio);
        vazio->installEventFilter(this);
        // The order of these two calls fixes the indexes atualizarCorpo uses: 0 is the empty
        // notice, 1 the list.
        pilha->addWidget(vazio);
        pilha->addWidget(listaPedidos(false));
        vazio_ = vazio;
    }
    // Filled once the builder placed it.
    QTimer::singleShot(0, this, [this] { atualizarCorpo(); });
    return vista;
}

QWidget *DeliveryPage::listaPedidos(bool paisagem) {
    QWidget *coluna = paisagem ? new ColunaComBorda : new QWidget;
    coluna->setObjectName(QStringLiteral("lista pedidos"));
    // In landscape the list has a fixed width and the panel, with stretch 1, takes the rest: a
    // board 1000 px wide gives 400 to the list and 600 to the panel. In portrait the list fills
    // the width.
    if (paisagem) coluna->setFixedWidth(kLarguraLista);
    auto *l = new QVBoxLayout(coluna);
    l->setContentsMargins(0, 0, paisagem ? 1 : 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scroll pedidos"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *itens = new QWidget;
    itens->setObjectName(QStringLiteral("itens pedidos"));
    auto *il = new QVBoxLayout(itens);
    il->setContentsMargins(0, 0, 0, 88);  // room for the floating button
    il->setSpacing(0);
    // The stretch pushes the cards to the top. It has to stay the last item, because
    // preencherLista removes everything before it and inserts ahead of it.
    il->addStretch(1);
    scroll->setWidget(itens);
    l->addWidget(scroll);
    floatingActionButtonNovoDelivery(coluna);
    coluna->installEventFilter(this);
    // From here on refills and overlay placement work on this column, no longer on that of the
    // previous view.
    coluna_ = coluna;
    itens_ = itens;
    return coluna;
}

QToolButton *DeliveryPage::floatingActionButtonNovoDelivery(QWidget *parent) {
    auto *b = new QToolButton(parent);
    // The button is a direct child in no layout, so it floats over the content.
    // posicionarSobreposicoes looks it up by this name among direct children only.
    b->setObjectName(QStringLiteral("BtnNovoDelivery"));
    b->setToolTip(QStringLiteral("Adicionar"));
    b->setFixedSize(56, 56);
    app_icons::setButtonIcon(b, AppIcon::add);
    b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 16px; background: #6a1b9a; color: white; }"));
    connect(b, &QToolButton::clicked, this, [this] { novoDelivery(); });
    b->raise();
    return b;
}

// Makes a new widget on each call: a widget can sit in one parent only, and in portrait the store
// is placed both in the list and in the empty view.
QWidget *DeliveryPage::blocoLoja() {
    const auto loja = controller_->iFoodMerchantData.value();
    if (!loja) return nullptr;
    auto *bloco = new MerchantDetailWidget(loja);
    bloco->setObjectName(QStringLiteral("MerchantDetailWidget"));
    return bloco;
}

// Made anew at each refill while the synchronisation is pending, so it keeps no state of its own
// between refills.
QWidget *DeliveryPage::bannerSincronizacao() {
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("banner sincronizacao ifood"));
    auto *l = new QVBoxLayout(banner);
    l->setContentsMargins(15, 12, 15, 0);
    auto *titulo = new QLabel(QStringLiteral("Pendente de sincronização com o iFood"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(titulo);
    auto *texto = new QLabel(QStringLiteral("Toda a alteração realizada, deve ser sincronizada com o iFood manualmente."));
    texto->setWordWrap(true);
    texto->setStyleSheet(QStringLiteral("font-size: 12px; color: #616161;"));
    l->addWidget(texto);
    auto *botao = new QPushButton(QStringLiteral("SINCRONIZAR AGORA"));
    botao->setObjectName(QStringLiteral("BtnSincronizarAgora"));
    botao->setFlat(true);
    connect(botao, &QPushButton::clicked, this, [this] { sincronizarAgora(); });
    l->addWidget(botao, 0, Qt::AlignLeft);
    l->addWidget(divisor());
    return banner;
}

void DeliveryPage::atualizarAcoes() {
    const int qtd = controller_->qtdPedidosComErro();
    pedidosErro_->atualizar(qtd > 0, qtd);
    // Both conditions are needed: with no order open the buttons stay hidden, whatever
    // podeImprimir answers.
    const bool comPedido = pedidoController_->pedido.value() != nullptr && controller_->podeImprimir();
    compartilhar_->setVisible(comPedido);
    imprimir_->setVisible(comPedido);
}

// Brings the body in line with the controller, and is called on changes as well as after a new
// view is built. It reads everything afresh, so running it more than once in a row gives the same
// picture.
void DeliveryPage::atualizarCorpo() {
    const bool carregando = controller_->isLoading.value();
    carregando_->setVisible(carregando);
    // Comes after setVisible because the indicator is raised only when it is visible.
    posicionarSobreposicoes();
    if (carregando) {
        // The reads run next, on this thread: the indicator is painted before them.
        if (isVisible()) carregando_->repaint();
        // While loading, the list stays as it was beneath the indicator; the change of isLoading
        // back to false brings the refill.
        return;
    }
    // A pending synchronisation counts as content, because its banner sits in the list: no orders
    // but a pending synchronisation gives index 1, no orders and nothing pending gives index 0.
    const bool vazio = controller_->pedidos.value().isEmpty() && !controller_->sincronizacaoIFoodPendente.value();
    if (vazio_) {
        // Adding vazio_ to the stack made the stack its parent, so the stack is reached from there
        // without a member of its own.
        if (auto *pilha = vazio_->parentWidget() ? qobject_cast<QStackedWidget *>(vazio_->parentWidget()) : nullptr)
            pilha->setCurrentIndex(vazio ? 0 : 1);
    }
    preencherLista();
    posicionarSobreposicoes();
}

void DeliveryPage::preencherLista() {
    // Null until the builder has asked for a first view, and again after that view is deleted; the
    // refill queued by construir covers the next one.
    if (!itens_) return;
    auto *l = qobject_cast<QVBoxLayout *>(itens_->layout());
    // Every reload brings new sales: the old cards go with the old list.
    while (l->count() > 1) {
        // takeAt hands over the layout item but not the widget in it, so the two are disposed of
        // separately.
        QLayoutItem *item = l->takeAt(0);
        if (QWidget *w = item->widget()) {
            // The widget may hold the button whose click is still being handled, such as the
            // synchronise button if its work leads to a refill; a plain delete would then destroy
            // the sender during its own signal.
            modular::Modular::discard(w);
        }
        delete item;
    }
    // pos is the next place ahead of the stretch. With a store, a pending banner and two orders
    // the result is 0 store, 1 banner, 2 card, 3 divider, 4 card, then the stretch.
    int pos = 0;
    if (QWidget *loja = blocoLoja()) l->insertWidget(pos++, loja);
    if (vazio_) {
        // The empty portrait board shows the store above its notice.
        if (auto *slot = vazio_->findChild<QWidget *>(QStringLiteral("loja ifood vazio"))) {
            limparLista(slot->layout());
            if (QWidget *loja = blocoLoja()) slot->layout()->addWidget(loja);
        }
    }
    if (controller_->sincronizacaoIFoodPendente.value()) l->insertWidget(pos++, bannerSincronizacao());
    const auto lista = controller_->pedidos.value();
    for (int i = 0; i < lista.size(); ++i) {
        // The divider goes before each card but the first, so none trails after the last one.
        if (i > 0) l->insertWidget(pos++, divisor());
        auto *card = new DeliveryPedidoItemWidget(lista[i], controller_.get());
        connect(card, &DeliveryPedidoItemWidget::tocado, this, [this](VendaPtr p) { onTapPedido(p); });
        l->insertWidget(pos++, card);
    }
}

void DeliveryPage::onTapPedido(const VendaPtr &pedido) {
    try {
        const auto o = orientacao_.orientation();
        // Without a known orientation there is no telling whether the panel or the page should
        // show the order; the throw ends in the catch below, as a dialog.
        if (!o) throw AppException(QStringLiteral("A orientação da tela ainda não foi definida."));
        if (*o == Orientation::landscape) pedidoController_->setPedido(pedido);
        else abrirPaginaPedido(pedido);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void DeliveryPage::novoDelivery() {
    try {
        controller_->novoDelivery(this);
        // The list is read only after the controller's call returns, so its first entry reflects
        // what that call left there.
        const auto lista = controller_->pedidos.value();
        if (!lista.isEmpty()) pedidoController_->setPedido(lista.first());
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void DeliveryPage::abrirPedidosComErro() {
    IntegracoesPedidoErrorDialog::show(this, {EnumIntegrador::iFood, EnumIntegrador::catalogoOnline});
    // Started without waiting: their failures stay off the board.
    QTimer::singleShot(0, this, [this] {
        try {
            // One try covers both calls: if the count throws, the reload is skipped as well.
            controller_->getQtdPedidosComErro();
            controller_->load();
        } catch (const std::exception &) {
        }
    });
}

void DeliveryPage::sincronizarAgora() {
    try {
        // An exception from here skips the success dialog and goes to the error dialog instead.
        LoadingDialog::emEtapas(this, QStringLiteral("Sincronizando com o iFood..."), controller_->sincronizacaoComIFood());
        SuccessDialog::ok(this, QStringLiteral("Sincronização realizada com sucesso!"));
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

// Takes the order open at the moment of the click; the static overload does the work and reports
// failures over ctx.
void DeliveryPage::imprimir() { imprimir(this, *controller_, pedidoController_->pedido.value()); }

void DeliveryPage::imprimir(QWidget *ctx, DeliveryController &controller, const VendaPtr &pedido) {
    try {
        controller.imprimirComprovantes(ctx, pedido);
    } catch (const std::exception &e) {
        mostrarErro(ctx, e);
    }
}

// Returns a new, unconnected button on each call: the static function knows no page, so each page
// connects clicked itself.
QToolButton *DeliveryPage::botaoCompartilhar() {
    return acao(AppIcon::share, QStringLiteral("BtnCompartilhar"), QStringLiteral("Compartilhar"));
}

QToolButton *DeliveryPage::botaoImprimir() { return acao(AppIcon::print, QStringLiteral("BtnImprimir"), QStringLiteral("Imprimir")); }

void DeliveryPage::compartilhar() { compartilhar(this, *controller_, pedidoController_->pedido.value()); }

void DeliveryPage::compartilhar(QWidget *ctx, DeliveryController &controller, const VendaPtr &pedido) {
    try {
        // The order is captured by value, so another order becoming the open one meanwhile does
        // not change what is shared. The controller is captured by reference and has to outlive
        // the call.
        const auto resposta = LoadingDialog::inProgressOnUi<std::optional<SharePluginResponse>>(
            ctx, QStringLiteral("Preparando PDF..."),
            [&controller, pedido](LoadingDialogController &) { return controller.compartilharComprovantes(pedido); });
        // No path: the user left the save dialog.
        if (resposta && resposta->mode == EnumSharingMode::SO && resposta->location && !resposta->location->trimmed().isEmpty())
            SnackBarOpenFile::show(ctx, *resposta->location);
    } catch (const std::exception &e) {
        mostrarErro(ctx, e);
    }
}

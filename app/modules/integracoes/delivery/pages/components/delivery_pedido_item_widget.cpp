/*
 * Draws one order as a sliding card and keeps it in step with the order's store. A reaction runs
 * calcular, which turns the order and the board into a plain Vista, and aplicar writes that to the
 * labels, rebuilding a pane of actions only when its own flags changed. The highlight has a second
 * reaction of its own. A tap on the closed face goes out as a signal, while the pane buttons queue
 * their operation and run it through a DeliveryPedidoAcoes made at that moment. The card's height
 * is taken from its face after each apply and resize.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"

#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_informacoes_auxiliares.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_pecas.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "app/modules/integracoes/delivery/pages/enums/delivery_status_cores.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/shared/components/slidable/action_pane_motion_behavior.h"
#include "app/shared/components/slidable/slide_to_reveal_item.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

using namespace delivery_pecas;

// The card's face: it paints the selection highlight and turns a press and
// release that did not slide it into a tap.
class DeliveryPedidoItemWidget::Moldura : public QWidget {
public:
    explicit Moldura(QWidget *parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("moldura")); }
    // The card sets these after construction. Each is tested before use, and without fechado the
    // face counts as closed.
    std::function<void()> aoTocar;
    std::function<bool()> fechado;
    std::function<void()> fechar;
    void setDestaque(bool d) {
        // Repaints only on a real change.
        if (d == destaque_) return;
        destaque_ = d;
        update();
    }
    bool destaque() const { return destaque_; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The list's own background shows through an unselected card.
        p.fillRect(rect(), destaque_ ? QColor(Qt::white) : AppTheme::backgroundColor());
    }
    void mousePressEvent(QMouseEvent *e) override {
        // Other buttons keep the default handling and do not set pressao_.
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        // Taken in window coordinates because the face itself moves while sliding; a point
        // relative to it would hide the drag.
        pressao_ = TapFilter::pointInWindow(this, *e);
        // Read at the press, so the release is judged by how the card stood then, even if it
        // changed in between.
        estavaFechado_ = !fechado || fechado();
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (!pressao_) return QWidget::mouseReleaseEvent(e);
        // A move of 3 across and 4 down counts as 7; at kDragThreshold or more it was a drag, not
        // a tap.
        const bool toque = (TapFilter::pointInWindow(this, *e) - *pressao_).manhattanLength() < TapFilter::kDragThreshold;
        // Cleared before the handlers run, so one press gives at most one tap.
        pressao_.reset();
        e->accept();
        if (!toque) return;
        // A tap on an open card only closes it.
        if (!estavaFechado_) {
            if (fechar) fechar();
        } else if (aoTocar) {
            aoTocar();
        }
    }

private:
    bool destaque_ = false;
    std::optional<QPoint> pressao_;
    bool estavaFechado_ = true;
};

DeliveryPedidoItemWidget::DeliveryPedidoItemWidget(VendaPtr pedido, DeliveryController *controller, QWidget *parent)
    : QWidget(parent), pedido_(std::move(pedido)), controller_(controller), ganchos_(DeliveryPedidoAcoesGanchos::atuais()) {
    setObjectName(QStringLiteral("DeliveryPedidoItemWidget"));
    // With a fixed vertical policy the layout follows the size hint, which ajustarAltura drives
    // through the row's minimum height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    moldura_ = new Moldura;
    slide_ = new SlideToRevealItem(moldura_);
    fora->addWidget(slide_);

    auto *coluna = new QVBoxLayout(moldura_);
    coluna->setContentsMargins(15, 15, 15, 15);
    coluna->setSpacing(0);

    auto *linha1 = new QHBoxLayout;
    linha1->setSpacing(0);
    data_ = new QLabel;
    data_->setObjectName(QStringLiteral("data"));
    data_->setFont(AppTheme::font(TextStyle::bodySmall));
    linha1->addWidget(data_);
    linha1->addStretch(1);
    marcador_ = new QWidget;
    marcador_->setObjectName(QStringLiteral("marcadorOrdemPagamento"));
    auto *m = new QHBoxLayout(marcador_);
    m->setContentsMargins(8, 0, 8, 0);
    m->addWidget(new OrdemPagamentoIconWidget(18, false));
    linha1->addWidget(marcador_);
    status_ = new DeliveryPedidoStatusWidget(pedido_);
    linha1->addWidget(status_);
    coluna->addLayout(linha1);
    coluna->addSpacing(5);

    auto *linha2 = new QHBoxLayout;
    linha2->setSpacing(8);
    cliente_ = new QLabel;
    cliente_->setObjectName(QStringLiteral("cliente"));
    cliente_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    linha2->addWidget(cliente_);
    nfce_ = pilula(QStringLiteral("NFC-e Emitida"), verde);
    nfce_->setObjectName(QStringLiteral("nfceEmitida"));
    linha2->addWidget(nfce_);
    linha2->addStretch(1);
    coluna->addLayout(linha2);

    // Created once, on the delivery the order has now; for an order of neither origin auxiliar_
    // stays null.
    if (pedido_ && (pedido_->isIFood() || pedido_->isCatalogoOnline())) {
        auxiliar_ = new DeliveryPedidoInformacoesAuxiliares(pedido_->delivery.value());
        coluna->addWidget(auxiliar_);
    }
    entrega_ = new QLabel;
    entrega_->setObjectName(QStringLiteral("entrega"));
    entrega_->setFont(AppTheme::font(TextStyle::bodyMedium));
    entrega_->setWordWrap(true);
    coluna->addWidget(entrega_);

    auto *caixa = new CaixaDispositivo(18, 10, AppTheme::font(TextStyle::bodyMedium));
    // Found by the object name that CaixaDispositivo gives its label. The two must change
    // together, since aplicar uses the pointer without a test.
    nomeDispositivo_ = caixa->findChild<QLabel *>(QStringLiteral("nomeDispositivo"));
    // The wrapper carries the 8 pixel gap above the box, so hiding it removes the gap as well.
    dispositivo_ = new QWidget;
    auto *d = new QVBoxLayout(dispositivo_);
    d->setContentsMargins(0, 8, 0, 0);
    d->addWidget(caixa);
    coluna->addWidget(dispositivo_);

    // Neither side open means closed, which lets a tap select the order rather than close the
    // card.
    moldura_->fechado = [this] { return slide_->ladoAberto() == SlideToRevealItem::Lado::nenhum; };
    moldura_->fechar = [this] { slide_->close(); };
    moldura_->aoTocar = [this] { emit tocado(pedido_); };

    // Without an order there is nothing to observe; the card is still filled below, from an empty
    // Vista.
    if (pedido_) {
        reacao_ = observable::reaction([this] { return calcular(); }, [this](const Vista &v) { aplicar(v); });
        // Apart from the rest: opening another order changes only this, on every card.
        destaque_ = observable::reaction([this] { return destacado(); }, [this](bool d) { destacar(d); });
    }
    // The first fill does not wait for a change. aplicada_ is still false, so both panes are set
    // whatever the flags are.
    aplicar(calcular());
    destacar(destacado());
}

bool DeliveryPedidoItemWidget::destacado() const {
    if (!pedido_ || !controller_) return false;
    const auto pc = controller_->dependencias().pedidoController;
    const auto selecionado = pc ? pc->pedido.value() : nullptr;
    // Matched by id and not by pointer, so another store of the same order still counts. In the
    // vertical orientation no card is highlighted.
    return controller_->orientation.value() == Qt::Horizontal && selecionado &&
           selecionado->base.value().id == pedido_->base.value().id;
}

void DeliveryPedidoItemWidget::destacar(bool d) {
    // Kept in vista_ too, so that vista() reports it.
    vista_.destacado = d;
    moldura_->setDestaque(d);
}

DeliveryPedidoItemWidget::~DeliveryPedidoItemWidget() {
    // Both reactions capture `this`; ending them first keeps a late change from calling into a
    // card that is being torn down.
    destaque_.reset();
    reacao_.reset();
}

// Runs inside the reaction, so the values read here decide what refreshes the card. It leaves
// destacado at false, because destacar owns that field.
DeliveryPedidoItemWidget::Vista DeliveryPedidoItemWidget::calcular() const {
    Vista v;
    if (!pedido_) return v;
    const VendaStore &p = *pedido_;
    // Each sum over the lines once: the card follows every line it read, per read.
    const VendaStore::UmaLeitura leitura(p);
    if (p.dataHoraCriado.value()) v.data = ext::formatted(*p.dataHoraCriado.value());
    for (const auto &o : p.ordensPagamento.value()) {
        // Only the first pending payment order gets into the tooltip: one for a POS named Caixa 1
        // ends in no POS "Caixa 1". Without a creation date that part of the text is left empty.
        if (!o->pendente.value()) continue;
        v.ordemPagamentoPendente = QStringLiteral("Ordem de pagamento criada em ") +
                                   (o->base.dataHoraCriado ? ext::formatted(*o->base.dataHoraCriado) : QString()) +
                                   QStringLiteral(" no POS \"") + o->nomePOS + QLatin1Char('"');
        break;
    }
    const auto cliente = p.cliente.value();
    v.cliente = cliente ? cliente->nome.value() : QString();
    v.nfceEmitida = p.idNotaFiscal.value().has_value();
    v.auxiliar = p.isIFood() || p.isCatalogoOnline();
    const auto delivery = p.delivery.value();
    const auto tipo = delivery ? delivery->tipoEntrega.value() : std::nullopt;
    // Delivery to an address shows the address, or nothing when the customer or the address is
    // missing. Another type shows its description, and no type leaves the text empty, which hides
    // the label.
    if (tipo == EnumDeliveryTipoEntrega::entregaNoEndereco) {
        const auto endereco = cliente ? cliente->endereco.value() : nullptr;
        v.entrega = endereco ? endereco->enderecoCompleto() : QString();
    } else if (tipo) {
        v.entrega = enumDescricao(*tipo);
    }
    // Without a board neither the terminal's name nor the NFC-e action can be worked out, so both
    // keep their defaults.
    if (controller_) {
        // Left unset for this terminal's own orders, which is what hides the box.
        if (!p.criadoPeloProprioDispositivo())
            v.outroDispositivo = delivery_pedido::nomeDispositivo(p, controller_->dispositivos.value());
        v.nfce = p.vendaFinalizada() && controller_->podeEmitirNFCe.value() && p.showButtonNFCe();
    }
    // Stored as flags rather than asked by the panes, so that aplicar can compare them with the
    // last Vista.
    v.excluir = delivery_pedido::podeExcluir(p);
    v.editar = delivery_pedido::podeEditarNoCard(p);
    v.responderCancelamento = delivery_pedido::consumidorSolicitouCancelamento(p);
    v.proximo = delivery_pedido::proximaAcao(p);
    // Changes only the colours of the next status action, yet a change in it has to rebuild the
    // end pane.
    v.cancelada = p.cancelada();
    return v;
}

// With the card as context, Qt drops the queued call if the card is destroyed first. The call
// holds its own copy of f, so it does not depend on the button.
std::function<void()> DeliveryPedidoItemWidget::depois(std::function<void()> f) {
    // The operation may redraw the panes, and with them the button pressed:
    // it runs once that button's click is over.
    return [this, f = std::move(f)] { QMetaObject::invokeMethod(this, f, Qt::QueuedConnection); };
}

// Made anew for each tap, so it takes the ganchos_ in force then, including those given through
// setGanchos.
DeliveryPedidoAcoes DeliveryPedidoItemWidget::acoes() { return DeliveryPedidoAcoes(*controller_, this, pedido_, ganchos_); }

std::optional<ActionPane> DeliveryPedidoItemWidget::startActionPane(const Vista &v) {
    // The same rule as at the end side: no action, no pane.
    if (!v.excluir && !v.editar) return std::nullopt;
    ActionPane pane;
    pane.extentRatio = 0.5;
    pane.motion = std::make_shared<ActionPaneMotionBehavior>();
    if (v.excluir)
        pane.children << SlidableAction{QStringLiteral("EXCLUIR"), app_icons::icon(AppIcon::deleteIcon, vermelho), vermelho,
                                        aDezPorCento(vermelho), depois([this] { acoes().excluir(); })};
    if (v.editar)
        pane.children << SlidableAction{QStringLiteral("EDITAR"), app_icons::icon(AppIcon::edit, azul), azul, aDezPorCento(azul),
                                        depois([this] { acoes().editar(); })};
    return pane;
}

std::optional<ActionPane> DeliveryPedidoItemWidget::endActionPane(const Vista &v) {
    ActionPane pane;
    pane.extentRatio = 0.5;
    pane.motion = std::make_shared<ActionPaneMotionBehavior>();
    if (v.nfce)
        pane.children << SlidableAction{QStringLiteral("TRANSMITIR NFC-e"), app_icons::icon(AppIcon::send, cinzaAzulado),
                                        cinzaAzulado, aDezPorCento(cinzaAzulado), depois([this] { acoes().transmitirNFCe(); })};
    if (v.responderCancelamento) {
        // REJEITAR and ACEITAR run the same operation, which only shows a notice; neither changes
        // the order from here.
        pane.children << SlidableAction{QStringLiteral("REJEITAR"), app_icons::icon(AppIcon::send, Qt::white), Qt::white,
                                        vermelho, depois([this] { acoes().responderCancelamento(); })};
        pane.children << SlidableAction{QStringLiteral("ACEITAR"), app_icons::icon(AppIcon::send, Qt::white), Qt::white, azul,
                                        depois([this] { acoes().responderCancelamento(); })};
    }
    if (v.proximo) {
        // Coloured after the status the order would move to, not the one it has.
        const QColor cor = getStatusPrimaryColor(v.proximo, v.cancelada);
        // The step that finishes the order gets a check mark, the others an arrow.
        const AppIcon icone = v.proximo == EnumDeliveryPedidoStatus::finalizado ? AppIcon::check : AppIcon::arrowForward;
        pane.children << SlidableAction{delivery_status::descricao(v.proximo), app_icons::icon(icone, cor), cor,
                                        getStatusSecondaryColor(v.proximo, v.cancelada), depois([this] { acoes().avancarStatus(); })};
    }
    // A pane with nothing to offer would slide open empty.
    if (pane.children.isEmpty()) return std::nullopt;
    return pane;
}

void DeliveryPedidoItemWidget::aplicar(const Vista &v) {
    // Compared before vista_ is overwritten below. A new customer name, for example, leaves both
    // panes as they are.
    const bool inicioMudou = !aplicada_ || v.excluir != vista_.excluir || v.editar != vista_.editar;
    const bool fimMudou = !aplicada_ || v.nfce != vista_.nfce || v.responderCancelamento != vista_.responderCancelamento ||
                          v.proximo != vista_.proximo || v.cancelada != vista_.cancelada;
    // calcular leaves destacado false, so the current highlight is carried over the assignment;
    // without this each refresh would clear it in vista_ while the face still showed it.
    const bool destacadoAgora = vista_.destacado;
    vista_ = v;
    vista_.destacado = destacadoAgora;
    aplicada_ = true;
    data_->setText(v.data);
    marcador_->setVisible(v.ordemPagamentoPendente.has_value());
    marcador_->setToolTip(v.ordemPagamentoPendente.value_or(QString()));
    cliente_->setText(v.cliente);
    nfce_->setVisible(v.nfceEmitida);
    entrega_->setText(v.entrega);
    // Hidden when empty, so it takes up no row in the column.
    entrega_->setVisible(!v.entrega.isEmpty());
    dispositivo_->setVisible(v.outroDispositivo.has_value());
    nomeDispositivo_->setText(v.outroDispositivo.value_or(QString()));
    if (inicioMudou) slide_->setStartActionPane(startActionPane(v));
    if (fimMudou) slide_->setEndActionPane(endActionPane(v));
    // Comes last because the texts and the visibility set above decide how tall the face is.
    ajustarAltura();
}

// Labels that wrap make the height depend on the width, so the face is asked for the height at the
// card's current width. The floor of 1 covers a card that has no width yet.
void DeliveryPedidoItemWidget::ajustarAltura() {
    // The sliding row has no layout of its own: it takes the face's height.
    const int h = moldura_->hasHeightForWidth() ? moldura_->heightForWidth(std::max(width(), 1)) : moldura_->sizeHint().height();
    // Stops when the height is the same, so a resize that follows updateGeometry does not ask for
    // yet another layout.
    if (slide_->minimumHeight() == h) return;
    slide_->setMinimumHeight(h);
    updateGeometry();
}

void DeliveryPedidoItemWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // A new width can wrap the texts differently, so the height is measured again once the base
    // class has handled the event.
    ajustarAltura();
}

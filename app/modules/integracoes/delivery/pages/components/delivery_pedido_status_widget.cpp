/*
 * Turns a sale's delivery state into a small coloured badge that keeps itself current. conteudoDe
 * reduces the sale to texts, a clock flag and two colours; a derived property holds that result,
 * and mostrar copies it into the labels whenever it changes. Alongside, each badge holds one claim
 * on its delivery's timer, counted per delivery store in a map that all badges share.
 * seguirDelivery moves the claim when the sale gets another delivery store, and the destructor
 * gives it back.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"

#include "app/modules/integracoes/delivery/pages/enums/delivery_status_cores.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_relogio.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <map>

namespace {

// Badges showing each delivery: its timer runs while at least one lives, so
// that a badge gone with its card leaves no ticking store behind.
std::map<const VendaDeliveryStore *, int> &badgesPorDelivery() {
    static std::map<const VendaDeliveryStore *, int> m;
    return m;
}

// Each call must be matched by one soltar on the same store, or the count never returns to zero
// and the timer keeps running.
void tocar(const DeliveryPtr &d) {
    if (!d) return;
    ++badgesPorDelivery()[d.get()];
    d->playTimer();
}

// With two badges on one delivery the count is 2: the first release leaves 1 and returns, the
// second reaches 0, erases the entry and stops the timer. Erasing matters because the key is a
// bare address, which a later store could be given again.
void soltar(const DeliveryPtr &d) {
    if (!d) return;
    auto &m = badgesPorDelivery();
    auto it = m.find(d.get());
    if (it == m.end()) return;
    if (--it->second > 0) return;
    m.erase(it);
    d->stopTimer();
}

QString rgba(const QColor &c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

}  // namespace

DeliveryPedidoStatusWidget::Conteudo DeliveryPedidoStatusWidget::conteudoDe(const VendaStore &venda) {
    const DeliveryPtr delivery = venda.delivery.value();
    const auto status = delivery ? delivery->status.value() : std::nullopt;
    const bool cancelada = venda.cancelada();
    Conteudo c;
    c.cor = getStatusPrimaryColor(status, cancelada);
    c.fundo = getStatusSecondaryColor(status, cancelada);
    const auto iFood = delivery ? delivery->iFood.value() : nullptr;
    // Checked before the cancelled state, so a sale that is both shows the customer's request.
    if (iFood && iFood->consumidorSolicitouCancelamento.value() == true) {
        c.texto = QStringLiteral("Cancelamento solicitado");
    } else if (cancelada) {
        c.texto = iFood && iFood->canceladoPeloIFood.value() == true ? QStringLiteral("Cancelado pelo iFood")
                                                                     : QStringLiteral("Excluído");
    } else if (status == EnumDeliveryPedidoStatus::finalizado) {
        c.texto = enumDescricao(*status);
    } else {
        // An order without a status lands here too: its text is empty, but the clock is still on.
        c.texto = status ? enumDescricao(*status) : QString();
        c.relogio = true;
        // The store's own display text wins; until it has one, the time is worked out from when
        // the status began.
        if (delivery && delivery->timeDisplay.value()) c.tempo = *delivery->timeDisplay.value();
        else if (delivery && delivery->statusDataHora.value()) c.tempo = ext::elapsedTimeDisplay(*delivery->statusDataHora.value(), venda_delivery_relogio::agora());
    }
    return c;
}

DeliveryPedidoStatusWidget::DeliveryPedidoStatusWidget(VendaPtr venda, QWidget *parent)
    : QWidget(parent), venda_(std::move(venda)) {
    setObjectName(QStringLiteral("DeliveryPedidoStatusWidget"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *fora = new QHBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    rolagem_ = new QScrollArea;
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setWidgetResizable(true);
    rolagem_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    fora->addWidget(rolagem_);

    pilula_ = new QWidget;
    pilula_->setObjectName(QStringLiteral("pilula"));
    pilula_->setAttribute(Qt::WA_StyledBackground);
    auto *linha = new QHBoxLayout(pilula_);
    linha->setContentsMargins(8, 3, 8, 3);
    linha->setSpacing(4);
    const QFont fonte = AppTheme::font(TextStyle::bodySmall);
    texto_ = new QLabel;
    texto_->setObjectName(QStringLiteral("status"));
    texto_->setFont(fonte);
    relogio_ = new QLabel;
    relogio_->setObjectName(QStringLiteral("relogio"));
    tempo_ = new QLabel;
    tempo_->setObjectName(QStringLiteral("tempo"));
    tempo_->setFont(fonte);
    linha->addWidget(texto_);
    linha->addWidget(relogio_);
    linha->addWidget(tempo_);
    rolagem_->setWidget(pilula_);

    if (venda_) {
        reacoes_ << observable::derive(conteudo_, [this] { return conteudoDe(*venda_); });
        // The claimed store is kept in ticando_, since by the time of release the sale may already
        // hold another one.
        ticando_ = venda_->delivery.value();
        tocar(ticando_);
        reacoes_ << observable::react(conteudo_, [this] { mostrar(); })
                 << observable::react(venda_->delivery, [this] { seguirDelivery(); });
    }
    // Also reached without a sale: conteudo_ then keeps its default value and the badge is drawn
    // blank.
    mostrar();
}

DeliveryPedidoStatusWidget::~DeliveryPedidoStatusWidget() {
    // Reactions go first, so that nothing the release changes can call back into a badge being
    // destroyed.
    reacoes_.clear();
    soltar(ticando_);
}

void DeliveryPedidoStatusWidget::seguirDelivery() {
    DeliveryPtr nova = venda_->delivery.value();
    if (nova == ticando_) return;
    // Either store may be null, which both calls accept. Equal pointers have already returned
    // above, so an unchanged delivery keeps its timer running undisturbed.
    tocar(nova);
    soltar(ticando_);
    ticando_ = std::move(nova);
}

void DeliveryPedidoStatusWidget::mostrar() {
    const Conteudo c = conteudo_.value();
    // A tick changes only the time: the style and the clock are set again
    // only when the colours change, as restyling is what a redraw of the
    // whole board would spend its time on.
    if (!mostrado_ || mostrado_->cor != c.cor || mostrado_->fundo != c.fundo) {
        pilula_->setStyleSheet(QStringLiteral("#pilula { background: %1; border-radius: 6px; } QLabel { color: %2; background: transparent; }")
                                   .arg(rgba(c.fundo), rgba(c.cor)));
        relogio_->setPixmap(app_icons::pixmap(AppIcon::history, 12, c.cor));
    }
    mostrado_ = c;
    texto_->setText(c.texto);
    relogio_->setVisible(c.relogio);
    tempo_->setVisible(c.relogio);
    tempo_->setText(c.tempo);
    // Held at the size of its text, the time's label repaints alone when a
    // tick leaves that size as it was, without laying the board out again.
    if (const QSize t = tempo_->sizeHint(); tempo_->minimumSize() != t || tempo_->maximumSize() != t) tempo_->setFixedSize(t);
    const QSize dica = pilula_->sizeHint();
    // Past this point the parent's layout is disturbed, so an unchanged size stops here.
    if (dica == tamanho_) return;
    tamanho_ = dica;
    pilula_->adjustSize();
    // Only as tall as the label; narrower than it, the label scrolls.
    rolagem_->setFixedHeight(dica.height());
    // A label 120 wide may be squeezed down to 40, while one only 25 wide keeps 25 and is not
    // padded.
    rolagem_->setMinimumWidth(std::min(40, dica.width()));
    updateGeometry();
}

QString DeliveryPedidoStatusWidget::textoMostrado() const {
    const Conteudo c = conteudo_.value();
    // Trimming removes the joining space when either the status text or the time is empty.
    return c.relogio ? (c.texto + QLatin1Char(' ') + c.tempo).trimmed() : c.texto;
}

QSize DeliveryPedidoStatusWidget::sizeHint() const { return pilula_->sizeHint(); }

/*
 * Draws a board card by hand from its store and turns mouse presses into the onTap and onMenu
 * callbacks. Notifiers on the store's properties only ask for a repaint, and paintEvent then reads
 * the store afresh, so the widget keeps no copy of the data that could fall behind. The rectangles
 * of the two corner marks come from the same helpers for painting and for the tooltip hit test,
 * which keeps the two in agreement.
 */
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/string_extensions.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

CardMesaComanda::CardMesaComanda(MesaComandaPtr card, bool narrow, QWidget *parent)
    : QWidget(parent), card_(std::move(card)), narrow_(narrow) {
    setObjectName(QStringLiteral("MesaComanda") + card_->identificador.value());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    auto redesenhar = [this] { update(); };
    // A QPropertyNotifier stops observing when it is destroyed, so they are kept in notifiers_ for
    // the life of the card. A property that paintEvent comes to depend on needs a notifier here,
    // or the card shows its old value until something else repaints it.
    notifiers_.push_back(card_->status.addNotifier(redesenhar));
    notifiers_.push_back(card_->identificador.addNotifier(redesenhar));
    notifiers_.push_back(card_->_display.addNotifier(redesenhar));
    notifiers_.push_back(card_->loading.addNotifier(redesenhar));
    notifiers_.push_back(card_->venda.addNotifier(redesenhar));
    notifiers_.push_back(card_->mesa.addNotifier(redesenhar));
    notifiers_.push_back(card_->ordemPagamento.addNotifier(redesenhar));
}

void CardMesaComanda::setNarrow(bool narrow) {
    narrow_ = narrow;
    update();
}

// A card without a table has no block to respect, so loading alone can disable its tap.
bool CardMesaComanda::tapHabilitado() const {
    const auto m = card_->mesa.value();
    return !card_->isLoading() && !(m && m->bloqueada.value());
}

bool CardMesaComanda::menuHabilitado() const { return !card_->isLoading(); }

// The empty string doubles as "no pending order": paintEvent and the tooltip both test it to
// decide whether the mark exists.
QString CardMesaComanda::textoOrdemPagamento() const {
    const auto o = card_->ordemPagamento.value();
    if (!o || !o->pendente.value()) return {};
    const auto criado = o->base.dataHoraCriado;
    return QStringLiteral("Ordem de pagamento criada em ") +
           (criado ? criado->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString()) + QStringLiteral(" no POS \"") +
           o->nomePOS + QStringLiteral("\"");
}

// The partial-payment mark owns the corner and pushes this one left by its size plus 4. On a wide
// card of 150 pixels x is 122 alone and 100 beside the other mark.
QRect CardMesaComanda::rectOrdem() const {
    const int s = tamanhoIcone();
    const int x = width() - 10 - s - (card_->temPagamentoParcial() ? s + 4 : 0);
    return {x, height() - 10 - s, s, s};
}

QRect CardMesaComanda::rectPagamento() const {
    const int s = tamanhoIcone();
    return {width() - 10 - s, height() - 10 - s, s, s};
}

void CardMesaComanda::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto status = card_->status.value();
    const QColor cor = QColor::fromRgba(statusMesaComandaCor(status));
    const bool bloqueada = status == EnumStatusMesaComanda::bloqueada;
    const qreal raio = narrow_ ? 14 : 18;
    // The inset of 1.1 is half the 2.2 pen used for the outline, so the stroke ends at the
    // widget's edge instead of being cut by it.
    const QRectF borda = QRectF(rect()).adjusted(1.1, 1.1, -1.1, -1.1);

    QPainterPath contorno;
    contorno.addRoundedRect(borda, raio, raio);
    // A blocked card gets no white fill, so the board's background shows through it; its text
    // takes the status colour below.
    if (!bloqueada) p.fillPath(contorno, Qt::white);

    // Corner ribbon, clipped to the card's outline.
    const qreal fita = width() / 2.1;
    // The clip must be undone before the outline is drawn, since it would cut off the outer half
    // of that stroke.
    p.save();
    p.setClipPath(contorno);
    QPainterPath tri;
    tri.moveTo(0, 0);
    tri.lineTo(fita, 0);
    tri.lineTo(0, fita);
    tri.closeSubpath();
    p.fillPath(tri, cor);
    p.restore();
    const QPointF marca(fita * 0.28, fita * 0.28);
    p.setPen(Qt::NoPen);
    if (card_->isLoading()) {
        p.setPen(QPen(Qt::white, 2));
        // Qt measures arc angles in sixteenths of a degree, so this is a still three-quarter
        // circle.
        p.drawArc(QRectF(marca.x() - 6, marca.y() - 6, 12, 12), 0, 270 * 16);
    } else {
        p.setBrush(Qt::white);
        p.drawEllipse(marca, 3, 3);
    }

    p.setPen(QPen(cor, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contorno);

    const QColor texto = bloqueada ? cor : QColor(0x21, 0x21, 0x21);
    QFont fonteId = font();
    fonteId.setPixelSize(15);
    fonteId.setWeight(QFont::Medium);
    p.setFont(fonteId);
    p.setPen(texto);
    const int margem = 12;
    // The line starts past part of the ribbon: at 150 pixels wide the ribbon is about 71, the text
    // starts at 39 and has 99 pixels before it is elided.
    const QRect linhaId(int(fita * 0.55), margem, width() - int(fita * 0.55) - margem, 22);
    p.drawText(linhaId, Qt::AlignCenter,
               QFontMetrics(fonteId).elidedText(ext::useCorrectEllipsis(card_->identificador.value()), Qt::ElideRight,
                                                linhaId.width()));

    QFont fonteDisplay = fonteId;
    fonteDisplay.setPixelSize(narrow_ ? 12 : 15);
    p.setFont(fonteDisplay);
    const int meio = height() / 2;
    p.drawText(QRect(margem, meio - 14, width() - 2 * margem, 22), Qt::AlignCenter, card_->display());

    const auto obs = card_->observacao();
    if (obs && !obs->trimmed().isEmpty()) {
        QFont pequena = font();
        pequena.setPixelSize(11);
        p.setFont(pequena);
        p.setPen(QColor(0x61, 0x61, 0x61));
        // At the grid's heights this gives 108 on a wide card of 180 and 75 on a narrow one of
        // 130, just under the centred line.
        const int topo = meio + 10 + (narrow_ ? 0 : 8);
        p.drawText(QRect(margem, topo, width() - 2 * margem, 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   *obs);
    }

    if (!textoOrdemPagamento().isEmpty())
        p.drawPixmap(rectOrdem(), app_icons::pixmap(AppIcon::requestQuote, tamanhoIcone(), QColor(0x55, 0x20, 0x9b)));
    if (card_->temPagamentoParcial())
        p.drawPixmap(rectPagamento(), app_icons::pixmap(AppIcon::paid, tamanhoIcone(), QColor(0xFF, 0xB3, 0x00)));
}

void CardMesaComanda::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        // onTap may rebuild the whole grid while it runs, and it is a member of this card, so the
        // card has to outlive the call. The press is accepted even when the tap is disabled, which
        // keeps it from reaching the parent.
        if (tapHabilitado() && onTap) onTap();
        e->accept();
        return;
    }
    if (e->button() == Qt::RightButton) {
        if (menuHabilitado() && onMenu) onMenu(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

bool CardMesaComanda::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        QString dica;
        if (!textoOrdemPagamento().isEmpty() && rectOrdem().contains(h->pos())) dica = textoOrdemPagamento();
        else if (card_->temPagamentoParcial() && rectPagamento().contains(h->pos()))
            dica = QString::fromLatin1(kTextoPagamentoParcial);
        // Hiding on an empty text removes a tip still open from a mark the pointer has left.
        if (dica.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(h->globalPos(), dica, this);
        return true;
    }
    return QWidget::event(e);
}

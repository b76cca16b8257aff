/*
 * Paints a warning button with a count badge for failed orders. The constructor fixes its size and
 * look, atualizar stores a new count and visibility, and paintEvent reads the stored count on each
 * repaint.
 */
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_icon_button.h"

#include "app/shared/components/widgets/app_icons.h"

#include <QPainter>

PedidoErrorIconButton::PedidoErrorIconButton(bool visivel, int quantidade, std::function<void()> onPressed, QWidget *parent)
    : QToolButton(parent), quantidade_(quantidade) {
    setObjectName(QStringLiteral("PedidoErrorIconButton"));
    setIcon(app_icons::icon(AppIcon::warning, QColor(0xFF, 0xA0, 0x00)));
    setIconSize(QSize(24, 24));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(40, 40);
    setToolTip(QStringLiteral("Pedidos com erro"));
    // An empty callback is left unconnected, since calling an empty std::function on a click would
    // throw std::bad_function_call.
    if (onPressed) connect(this, &QToolButton::clicked, this, [f = std::move(onPressed)] { f(); });
    // A visible button shows with its parent; showing it here would open it
    // as a window of its own.
    if (!visivel) setVisible(false);
}

void PedidoErrorIconButton::atualizar(bool visivel, int quantidade) {
    quantidade_ = quantidade;
    setVisible(visivel);
    // Needed when only the count changes: setVisible with the same value brings no repaint.
    update();
}

void PedidoErrorIconButton::paintEvent(QPaintEvent *e) {
    // The base paint runs first so that the badge lies over the icon.
    QToolButton::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the fixed width of 40 the badge starts at x = 22 and is 16 wide, which leaves 2 pixels
    // free at the right and at the top.
    const QRect r(width() - 18, 2, 16, 16);
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.setPen(Qt::NoPen);
    p.drawEllipse(r);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QString::number(quantidade_));
}

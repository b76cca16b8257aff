/*
 * Wraps a flat push button in a fixed-size widget that can also hold a gap after it. The
 * constructor does the work: it turns the colours into one style sheet for the normal, pressed and
 * disabled states and forwards clicks to the given action. label() and habilitado() read from the
 * inner button, so no second copy of that state has to be kept in step.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_button_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// HexArgb keeps the alpha channel; plain name() would drop it and make the faint disabled
// background opaque.
QString argb(const QColor &c) { return c.name(QColor::HexArgb); }

}  // namespace

DeliveryButtonWidget::DeliveryButtonWidget(const QString &label, const QColor &color, const QColor &labelColor,
                                           std::function<void()> action, bool gap, std::optional<int> minWidth,
                                           bool enabled, const QColor &splashColor, QWidget *parent)
    : QWidget(parent), botao_(new QPushButton(label)) {
    setObjectName(QStringLiteral("DeliveryButtonWidget"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    botao_->setObjectName(label);
    botao_->setFlat(true);
    botao_->setCursor(Qt::PointingHandCursor);
    botao_->setFont(AppTheme::font(TextStyle::labelLarge, QFont::Medium));
    if (minWidth) botao_->setMinimumWidth(*minWidth);
    botao_->setEnabled(enabled);
    QColor desabilitado = AppTheme::disabledColor();
    desabilitado.setAlpha(30);
    // An invalid colour, the default, means the pressed shade is derived: darker(110) divides the
    // brightness by 1.1, so 220 becomes 200.
    const QColor splash = splashColor.isValid() ? splashColor : color.darker(110);
    botao_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; padding: 8px 16px; min-height: 20px;"
                                         " background: %1; color: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:disabled { background: %4; color: %5; }")
                              .arg(argb(color), argb(labelColor), argb(splash), argb(desabilitado),
                                   argb(AppTheme::disabledColor())));
    // Calling an empty std::function throws, so a button without an action just ignores the click.
    connect(botao_, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    linha->addWidget(botao_);
    // The gap belongs to this widget and not to the button, so it adds 4 pixels on top of any
    // minimum width.
    if (gap) linha->addSpacing(kGap);
}

QString DeliveryButtonWidget::label() const { return botao_->text(); }

bool DeliveryButtonWidget::habilitado() const { return botao_->isEnabled(); }

/*
 * Draws a flat add button whose enabled state, icon and text colour all follow from whether it has
 * a callback.
 */
#include "app/modules/produto/components/button_add_item_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

ButtonAddItemWidget::ButtonAddItemWidget(const QString &label, std::function<void()> onPressed, const QString &key,
                                         QWidget *parent)
    : QPushButton(label, parent) {
    // The label doubles as the object name when no key is given.
    setObjectName(key.isEmpty() ? label : key);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // Connected once and reading onPressed_ at click time, so a replaced callback needs no new
    // connection.
    connect(this, &QPushButton::clicked, this, [this] {
        if (onPressed_) onPressed_();
    });
    setOnPressed(std::move(onPressed));
}

// The callback is stored first because restyle() picks the colour from it.
void ButtonAddItemWidget::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    setEnabled(bool(onPressed_));
    restyle();
}

void ButtonAddItemWidget::restyle() {
    const QColor cor = onPressed_ ? AppTheme::primary() : AppTheme::disabledColor();
    setIcon(app_icons::icon(AppIcon::add, cor, 20));
    setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 6px; color: %1; }").arg(AppTheme::css(cor)));
}

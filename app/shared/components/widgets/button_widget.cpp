/*
 * Lays out and paints a push button by hand. The constructor settles style, elevation and whether
 * it can be pressed; paintEvent looks the colours up again at each paint, so a theme change needs
 * no more than the update() sent by colorsNotifier_. sizeHint and paintEvent both count on 20
 * pixels of side padding and a 15 pixel icon gap, so change these numbers together.
 */
#include "app/shared/components/widgets/button_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

ButtonStyleColors buttonStyleColors(ButtonDefaultStyle style) {
    const ThemeColors c = AppTheme::colors();
    switch (style) {
    case ButtonDefaultStyle::primary: return {c.primary, c.fontOnPrimary};
    case ButtonDefaultStyle::secondary: return {c.secondary, c.fontOnSecondary};
    case ButtonDefaultStyle::white: return {Qt::white, c.font};
    case ButtonDefaultStyle::disabled: return {QColor(0xE0, 0xE0, 0xE0), Qt::white};
    case ButtonDefaultStyle::transparent: return {Qt::transparent, c.font};
    }
    return {c.primary, c.fontOnPrimary};
}

ButtonWidget::ButtonWidget(std::function<void()> onPressed, const QString &text, Options options, QWidget *parent)
    : QPushButton(text, parent), onPressed_(std::move(onPressed)), focusColor_(options.focusColor) {
    // An explicit style wins; otherwise an empty callback gives the disabled look. The member is
    // tested because the parameter has already been moved from.
    style_ = options.style.value_or(onPressed_ ? ButtonDefaultStyle::primary : ButtonDefaultStyle::disabled);
    const bool shadow = options.shadowEnable.value_or(style_ != ButtonDefaultStyle::transparent);
    // A transparent button stays flat even when the options ask for a shadow.
    elevation_ = (shadow && style_ != ButtonDefaultStyle::transparent) ? 2 : 0;
    if (!options.objectName.isEmpty()) setObjectName(options.objectName);
    if (!options.icon.isNull()) {
        setIcon(options.icon);
        setIconSize(QSize(24, 24));
    }
    setAutoDefault(false);
    setFont(AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool pressable = onPressed_ && style_ != ButtonDefaultStyle::disabled;
    setEnabled(pressable);
    // Connected only when there is a callback, because calling an empty std::function throws.
    if (pressable) connect(this, &QPushButton::clicked, this, [this] { onPressed_(); });
    // The notifier is a member, so the subscription ends with the button and the captured this
    // cannot dangle.
    colorsNotifier_ = AppTheme::colorsProperty().addNotifier([this] { update(); });
}

QSize ButtonWidget::sizeHint() const {
    const QFontMetrics fm(font());
    // A 100 wide text with a 24 wide icon gives 100 + 40 + 24 + 15 = 179.
    int w = fm.horizontalAdvance(text()) + 40;
    if (!icon().isNull()) w += iconSize().width() + (text().isEmpty() ? 0 : 15);
    const int h = qMax(fm.height(), icon().isNull() ? 0 : iconSize().height()) + 40;
    return {w, h};
}

void ButtonWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ButtonStyleColors colors = buttonStyleColors(style_);
    QColor bg = isEnabled() ? colors.background : buttonStyleColors(ButtonDefaultStyle::disabled).background;
    // The first match wins: a focus colour covers the pressed and hover shades.
    if (hasFocus() && focusColor_) bg = *focusColor_;
    else if (isEnabled() && isDown()) bg = bg.darker(115);
    else if (isEnabled() && underMouse() && style_ != ButtonDefaultStyle::transparent) bg = bg.lighter(108);
    // With a shadow the bottom gives up 3 pixels, so the shape moved 2 down still ends inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, elevation_ > 0 ? -3 : -1);
    const qreal radius = qMin<qreal>(100, r.height() / 2);
    if (elevation_ > 0 && isEnabled()) {
        QPainterPath shadow;
        shadow.addRoundedRect(r.translated(0, 2), radius, radius);
        p.fillPath(shadow, QColor(0, 0, 0, 40));
    }
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, bg);
    if (hasFocus() && !focusColor_) {
        p.setPen(QPen(colors.text.alpha() ? QColor(0, 0, 0, 60) : Qt::black, 1));
        p.drawPath(path);
    }
    // Content: icon, 15 of gap, label (cut with an ellipsis when too long).
    const QRect content = r.toRect().adjusted(20, 0, -20, 0);
    const QFontMetrics fm(font());
    const int iconW = icon().isNull() ? 0 : iconSize().width();
    const int gap = (iconW && !text().isEmpty()) ? 15 : 0;
    // With 200 of content width, a 24 icon and the 15 gap leave 161 for the label; the floor of 0
    // covers buttons too narrow for their icon.
    const QString label = fm.elidedText(text(), Qt::ElideRight, qMax(0, content.width() - iconW - gap));
    const int total = iconW + gap + fm.horizontalAdvance(label);
    int x = content.left() + qMax(0, (content.width() - total) / 2);
    if (iconW) {
        icon().paint(&p, QRect(x, int(r.center().y()) - iconSize().height() / 2, iconW, iconSize().height()));
        x += iconW + gap;
    }
    p.setPen(colors.text);
    p.setFont(font());
    // QRect::right() is the last pixel inside, hence the + 1 to get the remaining width.
    p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

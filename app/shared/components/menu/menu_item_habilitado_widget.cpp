/*
 * Paints the badge in one of two modes. sizeHint measures the pill and paintEvent draws it at that
 * same size, so the paddings in both must change together.
 */
#include "app/shared/components/menu/menu_item_habilitado_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QPainter>
#include <QPainterPath>

MenuItemHabilitadoWidget::MenuItemHabilitadoWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("habilitado"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// MenuItemWidget passes the width of its whole row at each resize, so the limit applies to the
// row: 349 is compact, 350 shows the word.
void MenuItemHabilitadoWidget::setAvailableWidth(int width) {
    compact_ = width < 350;
    // The size policy is fixed, so the layout must be told to read the new hint, or the badge
    // would keep the other mode's size.
    updateGeometry();
    update();
}

QSize MenuItemHabilitadoWidget::sizeHint() const {
    if (compact_) return {18 + 8, 18 + 8};
    const QFontMetrics fm(AppTheme::font(TextStyle::bodySmall, QFont::Medium));
    // Across: 8 of padding, the 16 check, a gap of 6, the word, 8 of padding.
    return {8 + 16 + 6 + fm.horizontalAdvance(QStringLiteral("habilitado")) + 8, qMax(16, fm.height()) + 8};
}

void MenuItemHabilitadoWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppTheme::primary();
    QColor bg = primary;
    bg.setAlphaF(0.1);
    QPainterPath pill;
    const QSize s = sizeHint();
    // Centres the pill when the widget is taller: a height of 40 with a pill of 24 puts its top at
    // 8.
    const QRectF r(0, (height() - s.height()) / 2.0, s.width(), s.height());
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pill, bg);
    if (compact_) {
        p.drawPixmap(QPointF(r.left() + 4, r.top() + 4), app_icons::pixmap(AppIcon::check, 18, primary));
        return;
    }
    p.drawPixmap(QPointF(r.left() + 8, r.center().y() - 8), app_icons::pixmap(AppIcon::check, 16, primary));
    p.setFont(AppTheme::font(TextStyle::bodySmall, QFont::Medium));
    p.setPen(primary);
    p.drawText(r.adjusted(8 + 16 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("habilitado"));
}

/*
 * Lays out an icon, the caller's title and an arrow in one row, and runs the callback when a
 * TapFilter over the whole row reports a tap.
 */
#include "app/shared/components/widgets/menu_item_widget.h"
#include "app/shared/components/widgets/tap_filter.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace widgets {

MenuItemWidget::MenuItemWidget(const QIcon &icon, QWidget *title, std::function<void()> onTap, bool enabled,
                               QWidget *parent)
    : QWidget(parent), onTap_(std::move(onTap)), enabled_(enabled) {
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 15, 0, 15);
    row->setSpacing(0);
    auto *i = new QLabel;
    i->setPixmap(app_icons::tinted(icon, 20, enabled ? AppTheme::secondary() : AppTheme::disabledColor()));
    row->addWidget(i);
    row->addSpacing(25);
    // Stretch 1 gives the title all the spare width, which keeps the arrow at the right edge.
    if (title) row->addWidget(title, 1);
    auto *arrow = new QLabel;
    arrow->setPixmap(app_icons::pixmap(AppIcon::chevronRight, 24, AppTheme::fontColor()));
    row->addWidget(arrow);
    // The caller's title may be rich text, which keeps the release to itself.
    TapFilter::install(this, [this] {
        // The constructor does not call setEnabled, so the filter still reports taps on a row
        // built as disabled; this flag is what drops them. An empty callback is ignored too.
        if (enabled_ && onTap_) onTap_();
    });
}

}  // namespace widgets

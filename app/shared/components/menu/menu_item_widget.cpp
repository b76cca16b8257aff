#include "app/shared/components/menu/menu_item_widget.h"

#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/menu/menu_text_widget.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace menu {

MenuItemWidget::MenuItemWidget(MenuItem item, QStringList words, QWidget *parent)
    : QWidget(parent), item_(std::move(item)) {
    if (!item_.key.isEmpty()) setObjectName(item_.key);
    if (!item_.visible) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 4 + 8, 24, 4 + 8);
    row->setSpacing(16);
    if (!item_.icon.isNull()) {
        auto *icon = new QLabel;
        icon->setPixmap(item_.icon.pixmap(24, 24));
        row->addWidget(icon);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new MenuTextWidget(item_.title, words, AppTheme::font(TextStyle::bodyMedium, QFont::Normal)));
    if (!item_.subTitles.isEmpty()) {
        auto *sub = new MenuTextWidget(item_.subTitles.join(QStringLiteral("  •  ")), words,
                                       AppTheme::font(TextStyle::bodySmall));
        sub->setObjectName(QStringLiteral("menu subtitles"));
        sub->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::textColor(TextStyle::bodySmall))));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    if (item_.trailing) {
        trailing_ = item_.trailing();
        if (trailing_) row->addWidget(trailing_);
    }
    // The title and subtitles are rich text: they would keep the release to themselves.
    TapFilter::install(this, [this] { tap(); });
}

QSize MenuItemWidget::sizeHint() const {
    if (!item_.visible) return {0, 0};
    return QWidget::sizeHint();
}

void MenuItemWidget::tap() {
    if (item_.onTap) item_.onTap(this);
}

void MenuItemWidget::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) tap();
    else QWidget::keyPressEvent(e);
}

void MenuItemWidget::focusInEvent(QFocusEvent *e) {
    QWidget::focusInEvent(e);
    update();
    // The keyboard may bring an entry below the fold: it is scrolled into view.
    // A click gives the focus on its press; scrolling then would move the
    // entry away from the pointer before the release, and the click would miss.
    const Qt::FocusReason r = e->reason();
    if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::OtherFocusReason) return;
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(this, 0, 16);
            break;
        }
}

void MenuItemWidget::focusOutEvent(QFocusEvent *e) {
    QWidget::focusOutEvent(e);
    update();
}

void MenuItemWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    if (auto *badge = qobject_cast<MenuItemHabilitadoWidget *>(trailing_)) badge->setAvailableWidth(width());
}

void MenuItemWidget::enterEvent(QEnterEvent *) {
    hovered_ = true;
    update();
}

void MenuItemWidget::leaveEvent(QEvent *) {
    hovered_ = false;
    update();
}

void MenuItemWidget::paintEvent(QPaintEvent *) {
    if (!hovered_ && !hasFocus()) return;
    QPainter p(this);
    if (!hasFocus()) {
        p.fillRect(rect(), QColor(0, 0, 0, 10));
        return;
    }
    // The keyboard's place must be seen at a glance: a tint and a frame in the primary colour.
    QColor tint = AppTheme::primary();
    tint.setAlpha(31);
    p.fillRect(rect(), tint);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::primary(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}

}  // namespace menu

/*
 * Draws a two-state filter button and places such buttons in rows that wrap. The chip derives its
 * text and style sheet from its selected flag and the theme colours, and rebuilds them when either
 * changes. It does not select itself on a click; its owner calls setSelected. The layout uses a
 * single routine both to measure the height for a width and to place the items, so the two agree.
 */
#include "app/shared/components/filtros/filtro_chip.h"

#include "app/shared/values/styles/app_theme.h"

#include <QWidget>

FiltroChip::FiltroChip(const QString &label, bool withCheckMark, QWidget *parent)
    : QPushButton(parent), label_(label), checkMark_(withCheckMark) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(AppTheme::font(TextStyle::bodyMedium));
    // The notifier is kept in a member, so it stops with the chip; dropping the returned object
    // would end the subscription at once.
    colors_ = AppTheme::colorsProperty().addNotifier([this] { restyle(); });
    restyle();
}

void FiltroChip::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    restyle();
}

void FiltroChip::restyle() {
    const QColor bg = selected_ ? AppTheme::secondary() : unselectedColor();
    const QColor fg = selected_ ? AppTheme::colors().fontOnSecondary : AppTheme::fontColor();
    // Built from label_ each time, not from the current text, so check marks do not pile up.
    setText(checkMark_ && selected_ ? QStringLiteral("✓ ") + label_ : label_);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 8px;"
                                 " padding: 6px 12px; }")
                      .arg(bg.name(QColor::HexArgb), fg.name(QColor::HexArgb)));
}

// ---- WrapLayout ---------------------------------------------------------------

WrapLayout::WrapLayout(QWidget *parent, int hSpacing, int vSpacing) : QLayout(parent), h_(hSpacing), v_(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass, so they are taken out and deleted here until takeAt
// returns null.
WrapLayout::~WrapLayout() {
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem *item) { items_.append(item); }

QLayoutItem *WrapLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

void WrapLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// Large enough for the widest and the tallest item: 60x30 and 90x28 give 90x30 plus margins. The
// wrapped height comes from heightForWidth.
QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int WrapLayout::doLayout(const QRect &rect, bool testOnly) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem *item : items_) {
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + h_;
        // The trailing gap is taken off, and right() + 1 is the true edge because QRect::right()
        // is x + width - 1. In a width of 200 with gap 8, items of 90 and 100 end at 198 and share
        // a line; 90 and 103 end at 201 and wrap. The lineHeight test keeps an item wider than the
        // area from leaving an empty line above it.
        if (nextX - h_ > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + v_;
            nextX = x + hint.width() + h_;
            lineHeight = 0;
        }
        if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

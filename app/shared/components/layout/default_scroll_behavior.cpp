/*
 * Turns a left-button press and drag on a scroll area's viewport into scroll bar movement, and
 * wraps a single child in an area that scrolls this way. The press stores the pointer position and
 * both bar values, moves scroll relative to them, and the release ends the gesture.
 */
#include "app/shared/components/layout/default_scroll_behavior.h"

#include "app/shared/components/widgets/tap_filter.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

QSet<DefaultScrollBehavior::PointerKind> DefaultScrollBehavior::dragDevices() {
    return {PointerKind::touch,          PointerKind::mouse,   PointerKind::stylus,
            PointerKind::invertedStylus, PointerKind::unknown, PointerKind::trackpad};
}

DefaultScrollBehavior::DefaultScrollBehavior(QAbstractScrollArea *area)
    : QObject(area), area_(area), viewport_(area->viewport()) {
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the area.
    viewport_->installEventFilter(this);
}

DefaultScrollBehavior *DefaultScrollBehavior::install(QAbstractScrollArea *area) { return new DefaultScrollBehavior(area); }

bool DefaultScrollBehavior::eventFilter(QObject *watched, QEvent *event) {
    // Compared with the viewport kept at install: while the area is being
    // destroyed its viewport still gets events, and the area is no longer one.
    if (watched != viewport_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton) break;
        pressedAt_ = TapFilter::pointInWindow(viewport_, *e);
        startValues_ = QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value());
        dragging_ = false;
        // The press is passed on, since it may still turn out to be a plain click.
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!pressedAt_ || !(e->buttons() & Qt::LeftButton)) break;
        const QPoint delta = TapFilter::pointInWindow(viewport_, *e) - *pressedAt_;
        // A move of (3, 2) has length 5 and is ignored; (4, 2) reaches 6 and starts the drag. Once
        // dragging, small distances count too, so the content can return to its start.
        if (!dragging_ && delta.manhattanLength() < kDragThreshold) break;
        dragging_ = true;
        // Counted from the values at the press, not from the last move: starting at 100, a pointer
        // 30 pixels further left gives 130. The bar clamps values outside its range.
        area_->horizontalScrollBar()->setValue(startValues_.x() - delta.x());
        area_->verticalScrollBar()->setValue(startValues_.y() - delta.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = dragging_;
        pressedAt_.reset();
        dragging_ = false;
        if (wasDragging) return true;
        break;
    }
    default:
        break;
    }
    return false;
}

DefaultSingleChildScrollView::DefaultSingleChildScrollView(QWidget *child, Qt::Orientation direction,
                                                           std::optional<QMargins> padding, QWidget *parent)
    : QScrollArea(parent), direction_(direction) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    const bool vertical = direction == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(padding.value_or(QMargins()));
    if (child) layout->addWidget(child);
    // Keeps a short child at the top when the viewport is taller than the content.
    if (vertical) layout->addStretch(1);
    setWidget(holder);
    DefaultScrollBehavior::install(this);
}

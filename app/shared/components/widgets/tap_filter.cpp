#include "app/shared/components/widgets/tap_filter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
// Controls that answer a click themselves: a press on them is theirs.
bool clickable(QObject *o) {
    return qobject_cast<QAbstractButton *>(o) || qobject_cast<QLineEdit *>(o) || qobject_cast<QAbstractSpinBox *>(o) ||
           qobject_cast<QComboBox *>(o) || qobject_cast<QAbstractSlider *>(o) || qobject_cast<QTextEdit *>(o) ||
           qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QAbstractItemView *>(o);
}

// o, or the widget whose viewport it is, among the clickable controls.
bool insideClickable(QObject *o, QObject *target) {
    for (QObject *p = o; p && p != target; p = p->parent())
        if (clickable(p)) return true;
    return false;
}
}  // namespace

QPoint TapFilter::pointInWindow(const QWidget *w, const QMouseEvent &e) { return w->mapTo(w->window(), e.position().toPoint()); }

TapFilter::TapFilter(QWidget *target, OnTap onTap) : QObject(target), target_(target), onTap_(std::move(onTap)) {
    watch(target);
}

TapFilter *TapFilter::install(QWidget *target, OnTap onTap) { return new TapFilter(target, std::move(onTap)); }

TapFilter *TapFilter::install(QWidget *target, std::function<void()> onTap) {
    return install(target, OnTap([onTap = std::move(onTap)](const QPoint &) {
                       if (onTap) onTap();
                   }));
}

void TapFilter::watch(QObject *o) {
    o->installEventFilter(this);
    for (QObject *child : o->children())
        if (child->isWidgetType()) watch(child);
}

bool TapFilter::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // Content rebuilt later is watched as well.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->isWidgetType()) watch(child);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton) break;
        pressed_ = !insideClickable(watched, target_) && target_->isEnabled();
        pressedAt_ = pointInWindow(static_cast<QWidget *>(watched), *e);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || !pressed_) break;
        // Seen once: by the child under the pointer or, passed on, by the target.
        pressed_ = false;
        const QPoint at = e->globalPosition().toPoint();
        // Inside the target by the event's own position in its window: the
        // global one goes through where Qt believes the native window is,
        // which under a window manager can be the frame's spot before the
        // dialog was placed, and a tap on the row would count as outside it.
        if ((pointInWindow(static_cast<QWidget *>(watched), *e) - pressedAt_).manhattanLength() >= kDragThreshold) break;
        const QPoint local = static_cast<QWidget *>(watched)->mapTo(target_, e->position().toPoint());
        if (!target_->rect().contains(local)) break;
        // Taken: the tap may open a page or rebuild the row, so nothing under
        // the pointer handles this release after it.
        if (onTap_) onTap_(at);
        return true;
    }
    default:
        break;
    }
    return false;
}

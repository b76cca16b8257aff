#include "app/shared/components/dialogs/dialog_barrier.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

// The first window on screen along the dialog's parents.
QWidget *hostOf(const QDialog *dialog) {
    for (QWidget *w = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isVisible()) return w;
    return nullptr;
}

class Barrier : public QWidget {
public:
    explicit Barrier(QDialog *dialog)
        : QWidget(dialog, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
          watched_(dialog) {
        setObjectName(QStringLiteral("dialog barrier"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == watched_) {
            switch (e->type()) {
            case QEvent::Show: appear(); break;
            case QEvent::Hide: disappear(); break;
            case QEvent::Move: place(); break;
            case QEvent::Resize:
                place();
                // The dialog's own shape follows its size after this filter has run.
                QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
                break;
            default: break;
            }
        } else if (o == hostWatched_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && isVisible()) {
            snapshot_ = host()->grab();
            place();
            update();
        }
        return QWidget::eventFilter(o, e);
    }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.drawPixmap(rect(), snapshot_);
        p.fillRect(rect(), QColor(0, 0, 0, 115));
    }
    void mousePressEvent(QMouseEvent *e) override {
        e->accept();
        if (QDialog *d = dialog(); d && d->isVisible()) d->reject();
    }

private:
    void appear() {
        QDialog *d = dialog();
        QWidget *atras = d ? hostOf(d) : nullptr;
        if (!atras) return;
        if (atras != host()) {
            if (hostWatched_) hostWatched_->removeEventFilter(this);
            hostWatched_ = atras;
            atras->installEventFilter(this);
        }
        // The window behind does not change under a modal dialog: drawn once.
        snapshot_ = atras->grab();
        place();
        // Once the dialog is mapped: a window manager stacks the area as the
        // dialog's own, above the window behind.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QDialog *d = dialog();
                if (!d || !d->isVisible() || !host()) return;
                place();
                show();
                raise();
            },
            Qt::QueuedConnection);
    }
    void disappear() {
        hide();
        snapshot_ = QPixmap();
    }
    // Over the window behind, with a hole where the dialog is, so that the
    // dialog stays in sight and takes its own clicks.
    void place() {
        QDialog *d = dialog();
        QWidget *atras = host();
        if (!d || !atras) return;
        const QRect area(atras->mapToGlobal(QPoint(0, 0)), atras->size());
        if (geometry() != area) setGeometry(area);
        QRegion region(QRect(QPoint(0, 0), area.size()));
        // A dialog cut to its shape (rounded, without a compositor) shows the
        // dimmed area in its corners too.
        const QPoint offset = d->frameGeometry().topLeft() - area.topLeft();
        region -= d->mask().isEmpty() ? QRegion(QRect(offset, d->frameGeometry().size())) : d->mask().translated(offset);
        setMask(region);
    }

    // The watched windows are compared as plain objects: events reach the
    // filter while they are being destroyed (the dialog hides in ~QWidget),
    // when they no longer are a QDialog or a QWidget and a downcast is
    // undefined. qobject_cast answers null then.
    QDialog *dialog() const { return qobject_cast<QDialog *>(watched_.data()); }
    QWidget *host() const { return qobject_cast<QWidget *>(hostWatched_.data()); }

    QPointer<QObject> watched_;
    QPointer<QObject> hostWatched_;
    QPixmap snapshot_;
};

}  // namespace

namespace dialog_barrier {

void install(QDialog *dialog) {
    if (dialog) new Barrier(dialog);
}

}  // namespace dialog_barrier

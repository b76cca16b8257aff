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
          dialog_(dialog) {
        setObjectName(QStringLiteral("dialog barrier"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == dialog_) {
            switch (e->type()) {
            case QEvent::Show: appear(); break;
            case QEvent::Hide: disappear(); break;
            case QEvent::Move:
            case QEvent::Resize: place(); break;
            default: break;
            }
        } else if (o == host_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && isVisible()) {
            snapshot_ = host_->grab();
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
        if (dialog_ && dialog_->isVisible()) dialog_->reject();
    }

private:
    void appear() {
        QWidget *host = hostOf(dialog_);
        if (!host) return;
        if (host != host_) {
            if (host_) host_->removeEventFilter(this);
            host_ = host;
            host_->installEventFilter(this);
        }
        // The window behind does not change under a modal dialog: drawn once.
        snapshot_ = host_->grab();
        place();
        // Once the dialog is mapped: a window manager stacks the area as the
        // dialog's own, above the window behind.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!dialog_ || !dialog_->isVisible() || !host_) return;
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
        if (!host_) return;
        const QRect area(host_->mapToGlobal(QPoint(0, 0)), host_->size());
        if (geometry() != area) setGeometry(area);
        QRegion region(QRect(QPoint(0, 0), area.size()));
        region -= QRect(dialog_->frameGeometry().topLeft() - area.topLeft(), dialog_->frameGeometry().size());
        setMask(region);
    }

    QPointer<QDialog> dialog_;
    QPointer<QWidget> host_;
    QPixmap snapshot_;
};

}  // namespace

namespace dialog_barrier {

void install(QDialog *dialog) {
    if (dialog) new Barrier(dialog);
}

}  // namespace dialog_barrier

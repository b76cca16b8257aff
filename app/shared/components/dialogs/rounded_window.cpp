#include "app/shared/components/dialogs/rounded_window.h"

#include "platform/os/desktop.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QWidget>

namespace rounded_window {

namespace {

// Keeps the window's mask to its shape; it stays a child of the window.
class Shaper : public QObject {
public:
    Shaper(QWidget *window, Shape shape) : QObject(window), watched_(window), window_(window), shape_(std::move(shape)) {
        setObjectName(QStringLiteral("rounded window"));
        window->installEventFilter(this);
    }
    QPainterPath path(const QRectF &r) const { return shape_(r); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == watched_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize)) update();
        return QObject::eventFilter(o, e);
    }

private:
    void update() {
        if (os::compositorRunning()) {
            if (!window_->mask().isEmpty()) window_->clearMask();
            return;
        }
        const QRegion shape(shape_(QRectF(window_->rect())).toFillPolygon().toPolygon());
        if (window_->mask() != shape) window_->setMask(shape);
    }

    const QObject *watched_;  // compared as a plain object: the filter may see it while it is destroyed
    QWidget *window_;
    Shape shape_;
};

const Shaper *shaperOf(const QWidget *w) {
    for (QObject *c : w->children())
        if (c->objectName() == QLatin1String("rounded window"))
            if (auto *s = dynamic_cast<const Shaper *>(c)) return s;
    return nullptr;
}

}  // namespace

QPainterPath roundedRect(const QRectF &r, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath roundedTop(const QRectF &r, qreal radius) {
    QPainterPath p;
    p.moveTo(r.left(), r.bottom() + 1);
    p.lineTo(r.left(), r.top() + radius);
    p.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    p.lineTo(r.right() - radius, r.top());
    p.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    p.lineTo(r.right() + 1, r.bottom() + 1);
    p.closeSubpath();
    return p;
}

void install(QWidget *window, Shape shape) {
    window->setAttribute(Qt::WA_TranslucentBackground);
    new Shaper(window, std::move(shape));
}

void paint(QWidget *window, QPainter &p, const QColor &fill, const QColor &border) {
    const Shaper *s = shaperOf(window);
    if (!s) return;
    p.setRenderHint(QPainter::Antialiasing);
    const bool comBorda = border.alpha() > 0;
    // The border's line runs half a pixel inside the edge, so that it is not cut.
    const QRectF area = comBorda ? QRectF(window->rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(window->rect());
    const QPainterPath path = s->path(area);
    if (!window->mask().isEmpty()) p.fillRect(window->rect(), fill);
    else p.fillPath(path, fill);
    if (comBorda) {
        p.setPen(QPen(border, 1));
        p.drawPath(path);
    }
}

}  // namespace rounded_window

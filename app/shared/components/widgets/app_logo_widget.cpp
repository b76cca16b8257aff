/*
 * Paints a square logo of a fixed size. The constructor loads the icon once, and paintEvent draws
 * it stretched over the widget, or a rounded tile with a letter when the pixmap stayed null.
 */
#include "app/shared/components/widgets/app_logo_widget.h"

#include "platform/os/paths.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

AppLogoWidget::AppLogoWidget(int width, QWidget *parent) : QWidget(parent), width_(width) {
    const QString path = os::Paths::asset(QStringLiteral("icons/launcher_128.png"));
    if (QFile::exists(path)) pixmap_.load(path);
    setFixedSize(width, width);
}

void AppLogoWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!pixmap_.isNull()) {
        p.drawPixmap(rect(), pixmap_);
        return;
    }
    QPainterPath shape;
    // At a width of 100 the corners have a radius of 22 and the letter is 55 pixels high.
    shape.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), width_ * 0.22, width_ * 0.22);
    p.fillPath(shape, palette().color(QPalette::Highlight));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(int(width_ * 0.55));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Z"));
}

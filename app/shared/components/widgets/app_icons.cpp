#include "app/shared/components/widgets/app_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace app_icons {

QPixmap pixmap(AppIcon icon, int size, const QColor &color) {
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);  // drawn on a 24 by 24 grid
    const QPen line(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case AppIcon::checkCircle: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8.5)}));
        break;
    }
    case AppIcon::check:
        p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(9.5, 17), QPointF(19, 7)}));
        break;
    case AppIcon::warning:
    case AppIcon::warningRounded: {
        QPainterPath tri;
        tri.moveTo(12, 2.5);
        tri.lineTo(22.5, 20.5);
        tri.lineTo(1.5, 20.5);
        tri.closeSubpath();
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(tri);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17.5));
        break;
    }
    case AppIcon::error:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 7), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
        break;
    case AppIcon::info:
    case AppIcon::infoOutline:
        p.setPen(QPen(color, 1.8));
        if (icon == AppIcon::info) p.setBrush(color);
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        p.setPen(QPen(icon == AppIcon::info ? QColor(Qt::white) : color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        p.drawPoint(QPointF(12, 7.5));
        break;
    case AppIcon::pending:
        p.setPen(QPen(color, 1.8));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (qreal x : {7.5, 12.0, 16.5}) p.drawEllipse(QPointF(x, 12), 1.4, 1.4);
        break;
    case AppIcon::printerOff:
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawRect(QRectF(7, 3, 10, 5));
        p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 7));
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 2), QPointF(22, 22));
        break;
    case AppIcon::creditCard:
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        p.fillRect(QRectF(2, 8.5, 20, 3), color);
        p.drawLine(QPointF(5, 15.5), QPointF(10, 15.5));
        break;
    case AppIcon::visibility:
    case AppIcon::visibilityOff: {
        // An open eye; struck through when the text is shown.
        QPainterPath olho;
        olho.moveTo(2, 12);
        olho.quadTo(12, 2, 22, 12);
        olho.quadTo(12, 22, 2, 12);
        p.drawPath(olho);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        if (icon == AppIcon::visibilityOff) p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    }
    case AppIcon::search:
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case AppIcon::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case AppIcon::add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case AppIcon::remove:
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case AppIcon::deleteIcon:
        p.drawLine(QPointF(5, 6), QPointF(19, 6));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawRoundedRect(QRectF(7, 6, 10, 14), 1.5, 1.5);
        break;
    case AppIcon::expandMore:
        p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        break;
    case AppIcon::chevronRight:
        p.drawPolyline(QPolygonF({QPointF(10, 7), QPointF(15, 12), QPointF(10, 17)}));
        break;
    case AppIcon::share:
        p.setPen(QPen(color, 1.8));
        p.drawEllipse(QPointF(18, 5.5), 2.5, 2.5);
        p.drawEllipse(QPointF(6, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(18, 18.5), 2.5, 2.5);
        p.drawLine(QPointF(8.2, 10.8), QPointF(15.8, 6.7));
        p.drawLine(QPointF(8.2, 13.2), QPointF(15.8, 17.3));
        break;
    case AppIcon::qrCode:
        p.setPen(QPen(color, 1.8));
        p.drawRect(QRectF(3, 3, 7, 7));
        p.drawRect(QRectF(14, 3, 7, 7));
        p.drawRect(QRectF(3, 14, 7, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(5.5, 5.5, 2, 2));
        p.drawRect(QRectF(16.5, 5.5, 2, 2));
        p.drawRect(QRectF(5.5, 16.5, 2, 2));
        p.drawRect(QRectF(14, 14, 3, 3));
        p.drawRect(QRectF(18, 18, 3, 3));
        p.drawRect(QRectF(14, 19, 2, 2));
        p.drawRect(QRectF(19, 14, 2, 2));
        break;
    case AppIcon::paste:
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawRoundedRect(QRectF(5, 4, 14, 17), 2, 2);
        p.drawRect(QRectF(9, 2.5, 6, 3));
        break;
    case AppIcon::empty: {
        // An open, empty box.
        p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QColor fill = color;
        fill.setAlpha(60);
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(12, 13), QPointF(20, 10), QPointF(20, 19), QPointF(12, 22),
                                 QPointF(4, 19)}));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(12, 13), QPointF(12, 22));
        p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(2, 6.5), QPointF(10, 4), QPointF(12, 7)}));
        p.drawPolyline(QPolygonF({QPointF(20, 10), QPointF(22, 6.5), QPointF(14, 4), QPointF(12, 7)}));
        break;
    }
    }
    return pm;
}

QIcon icon(AppIcon i, const QColor &color, int size) {
    QIcon ic;
    ic.addPixmap(pixmap(i, size, color));
    ic.addPixmap(pixmap(i, size * 2, color));
    return ic;
}

QPixmap tinted(const QIcon &icon, int size, const QColor &color) {
    QPixmap pm = icon.pixmap(size, size);
    if (pm.isNull() || !color.isValid()) return pm;
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    return pm;
}

}  // namespace app_icons

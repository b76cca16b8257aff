#include "app/modules/pdv/pages/pdv_listagem/widgets/icones_listagem.h"

#include <QPainter>
#include <QPainterPath>

QPixmap pixmapIconeListagem(IconeListagem icone, int tamanho, const QColor &cor) {
    const qreal escala = 2;
    QPixmap pm(QSize(tamanho, tamanho) * escala);
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = tamanho;
    QPen caneta(cor, std::max<qreal>(1.2, s / 12));
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    switch (icone) {
    case IconeListagem::calendario:
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.2, s * 0.76, s * 0.68), s * 0.08, s * 0.08);
        p.drawLine(QPointF(s * 0.12, s * 0.4), QPointF(s * 0.88, s * 0.4));
        p.drawLine(QPointF(s * 0.32, s * 0.1), QPointF(s * 0.32, s * 0.28));
        p.drawLine(QPointF(s * 0.68, s * 0.1), QPointF(s * 0.68, s * 0.28));
        break;
    case IconeListagem::pessoa:
        p.drawEllipse(QPointF(s * 0.5, s * 0.32), s * 0.18, s * 0.18);
        p.drawArc(QRectF(s * 0.16, s * 0.56, s * 0.68, s * 0.6), 0, 180 * 16);
        break;
    case IconeListagem::nota:
        p.drawRect(QRectF(s * 0.2, s * 0.12, s * 0.6, s * 0.76));
        for (qreal y : {0.35, 0.5, 0.65}) p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
        break;
    case IconeListagem::dinheiro: {
        p.drawRoundedRect(QRectF(s * 0.06, s * 0.26, s * 0.88, s * 0.48), s * 0.06, s * 0.06);
        p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.12);
        break;
    }
    case IconeListagem::recibo: {
        QPainterPath path;
        path.moveTo(s * 0.22, s * 0.1);
        path.lineTo(s * 0.78, s * 0.1);
        path.lineTo(s * 0.78, s * 0.9);
        path.lineTo(s * 0.64, s * 0.8);
        path.lineTo(s * 0.5, s * 0.9);
        path.lineTo(s * 0.36, s * 0.8);
        path.lineTo(s * 0.22, s * 0.9);
        path.closeSubpath();
        p.drawPath(path);
        for (qreal y : {0.32, 0.5}) p.drawLine(QPointF(s * 0.34, s * y), QPointF(s * 0.66, s * y));
        break;
    }
    case IconeListagem::filtro:
        for (auto [y, w] : {std::pair{0.28, 0.76}, std::pair{0.5, 0.5}, std::pair{0.72, 0.24}})
            p.drawLine(QPointF(s * (0.5 - w / 2), s * y), QPointF(s * (0.5 + w / 2), s * y));
        break;
    case IconeListagem::info:
        p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.4, s * 0.4);
        p.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.5, s * 0.72));
        p.setBrush(cor);
        p.drawEllipse(QPointF(s * 0.5, s * 0.3), s * 0.03, s * 0.03);
        break;
    case IconeListagem::copiar:
        p.drawRoundedRect(QRectF(s * 0.3, s * 0.3, s * 0.55, s * 0.6), s * 0.06, s * 0.06);
        p.drawPolyline(QPolygonF({QPointF(s * 0.15, s * 0.7), QPointF(s * 0.15, s * 0.1), QPointF(s * 0.62, s * 0.1)}));
        break;
    }
    return pm;
}

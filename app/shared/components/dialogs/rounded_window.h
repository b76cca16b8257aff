#pragma once

#include <QColor>
#include <QPainterPath>

#include <functional>

class QPainter;
class QWidget;

// Frameless top-level windows drawn with rounded corners (the dialog frame,
// the loading card, the bottom sheet). Where a compositor blends windows the
// corners are simply transparent. An X server without one has nobody to
// blend them and shows transparent pixels black, so there the window is cut
// to its shape by a mask instead, and what stands behind shows in the corners.
namespace rounded_window {

// The outline of a window of that size.
using Shape = std::function<QPainterPath(const QRectF &)>;

QPainterPath roundedRect(const QRectF &r, qreal radius);
// Rounded at the top only (a sheet standing on the window's bottom edge).
QPainterPath roundedTop(const QRectF &r, qreal radius);

// Makes `window` translucent and, while no compositor runs, keeps it cut to
// its shape as it is shown and resized.
void install(QWidget *window, Shape shape);

// Paints the window's shape in `fill`, with a one-pixel `border` unless it is
// fully transparent. Under a mask the whole area is filled opaque, so that the
// smoothed edge pixels do not come out dark.
void paint(QWidget *window, QPainter &p, const QColor &fill = Qt::white, const QColor &border = Qt::transparent);

}  // namespace rounded_window

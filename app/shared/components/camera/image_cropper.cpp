/*
 * Shows an image with a crop area that can be moved and resized, and cuts that area out as PNG.
 * area_ is kept in image pixels; painting and mouse handling convert through the rectangle from
 * shown(), so resizing the widget does not change the crop. Changes from the mouse or a new ratio
 * pass through setArea(), which fits the area into the image and reports it.
 */
#include "app/shared/components/camera/image_cropper.h"

#include "app/shared/values/styles/app_theme.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ImageCropper::ImageCropper(const QByteArray &bytes, double initialSize, bool circle, QWidget *parent)
    : QWidget(parent), circle_(circle) {
    setMinimumSize(200, 200);
    setStatus(CropStatus::loading);
    image_.loadFromData(bytes);
    if (!image_.isNull()) {
        // A 600x800 image with initialSize 0.75 gets an area 450 wide and 800 high, centred with
        // 75 pixels free on either side.
        const double w = image_.width() * std::clamp(initialSize, 0.05, 1.0);
        const double h = std::min<double>(image_.height(), w * image_.height() / image_.width() / initialSize);
        area_ = QRectF((image_.width() - w) / 2, (image_.height() - h) / 2, w, h);
        setStatus(CropStatus::ready);
    }
}

void ImageCropper::setStatus(CropStatus s) {
    status_ = s;
    emit statusChanged(s);
}

// With a ratio the width leads and the requested height is ignored. On an 800x600 image a
// full-width area becomes 800x450 at 16:9; at 8:16 the height would be 1600, so it is cut to 600
// and the width to 300. Size is settled before position, because the allowed left and top depend
// on it.
QRectF ImageCropper::fit(QRectF a) const {
    const double W = image_.width(), H = image_.height();
    if (ratio_ && *ratio_ > 0) {
        double w = std::min(a.width(), W), h = w / *ratio_;
        if (h > H) h = H, w = h * *ratio_;
        a.setSize(QSizeF(w, h));
    }
    a.setWidth(std::clamp(a.width(), 8.0, W));
    a.setHeight(std::clamp(a.height(), 8.0, H));
    a.moveLeft(std::clamp(a.left(), 0.0, W - a.width()));
    a.moveTop(std::clamp(a.top(), 0.0, H - a.height()));
    return a;
}

void ImageCropper::setAspectRatio(std::optional<double> ratio) {
    ratio_ = ratio;
    setArea(area_);
}

void ImageCropper::setCircle(bool on) {
    circle_ = on;
    update();
}

void ImageCropper::setArea(const QRectF &area) {
    area_ = fit(area);
    emit moved(area_);
    update();
}

QRectF ImageCropper::shown() const {
    if (image_.isNull()) return {};
    QSizeF s = image_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void ImageCropper::crop(bool circle) {
    if (image_.isNull()) return;
    setStatus(CropStatus::cropping);
    QImage cut = image_.copy(area_.toRect()).convertToFormat(QImage::Format_ARGB32);
    // Pixels outside the ellipse inscribed in the area stay transparent; an area that is not
    // square gives an oval.
    if (circle) {
        QImage masked(cut.size(), QImage::Format_ARGB32);
        masked.fill(Qt::transparent);
        QPainter p(&masked);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addEllipse(QRectF(QPointF(0, 0), cut.size()));
        p.setClipPath(path);
        p.drawImage(0, 0, cut);
        p.end();
        cut = masked;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cut.save(&buffer, "PNG");
    // Receivers of cropped already find the status ready again.
    setStatus(CropStatus::ready);
    emit cropped(png);
}

void ImageCropper::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::backgroundColor());
    if (image_.isNull()) return;
    const QRectF target = shown();
    p.drawImage(target, image_);
    // Screen pixels per image pixel: an 800 pixel wide image shown 400 wide gives 0.5.
    const double k = target.width() / image_.width();
    const QRectF a(target.topLeft() + area_.topLeft() * k, area_.size() * k);
    QPainterPath outside;
    outside.addRect(target);
    QPainterPath inside;
    if (circle_) inside.addEllipse(a);
    else inside.addRect(a);
    p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 120));
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(inside);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::primary());
    for (const QPointF &c : {a.topLeft(), a.topRight(), a.bottomLeft(), a.bottomRight()}) p.drawEllipse(c, 5, 5);
}

void ImageCropper::mousePressEvent(QMouseEvent *e) {
    const QRectF target = shown();
    if (target.isEmpty()) return;
    const double k = target.width() / image_.width();
    const QRectF a(target.topLeft() + area_.topLeft() * k, area_.size() * k);
    dragStart_ = e->position();
    areaStart_ = area_;
    // Tested before the move case, since a point near the corner can also lie inside the area.
    if (QLineF(e->position(), a.bottomRight()).length() < 14) drag_ = Drag::resize;
    else if (a.contains(e->position())) drag_ = Drag::move;
}

void ImageCropper::mouseMoveEvent(QMouseEvent *e) {
    if (drag_ == Drag::none) return;
    const double k = shown().width() / image_.width();
    // The offset counts from the press and is applied to areaStart_, so limits hit on the way do
    // not add up. At a scale of 0.5, 40 screen pixels move the area by 80 image pixels.
    const QPointF d = (e->position() - dragStart_) / k;
    QRectF a = areaStart_;
    if (drag_ == Drag::move) a.translate(d);
    else a.setSize(QSizeF(areaStart_.width() + d.x(), areaStart_.height() + d.y()));
    setArea(a);
}

void ImageCropper::mouseReleaseEvent(QMouseEvent *) { drag_ = Drag::none; }

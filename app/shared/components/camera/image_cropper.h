#pragma once

#include "app/shared/components/camera/crop_image_store.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The crop control: an image with a crop area that the user moves (drag
// inside it) and resizes (drag its bottom-right corner), an optional circle
// mask and fixed aspect ratio. crop() hands the cut image over as PNG bytes.
class ImageCropper : public QWidget {
    Q_OBJECT
public:
    // initialSize: width of the first area as a fraction of the image's.
    ImageCropper(const QByteArray &bytes, double initialSize, bool circle, QWidget *parent = nullptr);

    void setAspectRatio(std::optional<double> ratio);
    void setCircle(bool on);
    std::optional<double> aspectRatio() const { return ratio_; }
    // The area in image pixels.
    QRectF area() const { return area_; }
    void setArea(const QRectF &area);
    CropStatus status() const { return status_; }
    // Cuts the area (a circle cut leaves the corners transparent).
    void crop(bool circle);
    QImage image() const { return image_; }

signals:
    void moved(const QRectF &area);
    void statusChanged(CropStatus status);
    void cropped(const QByteArray &png);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QRectF shown() const;  // where the image is drawn
    QRectF fit(QRectF area) const;
    void setStatus(CropStatus s);
    QImage image_;
    QRectF area_;
    std::optional<double> ratio_;
    bool circle_;
    CropStatus status_ = CropStatus::nothing;
    enum class Drag { none, move, resize } drag_ = Drag::none;
    QPointF dragStart_;
    QRectF areaStart_;
};

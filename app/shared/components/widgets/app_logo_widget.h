#pragma once

#include <QPixmap>
#include <QWidget>

// The program's logo at a given width: the launcher icon of the assets when
// present, else the initial on the theme's colour.
class AppLogoWidget : public QWidget {
public:
    explicit AppLogoWidget(int width, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {width_, width_}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int width_;
    QPixmap pixmap_;
};

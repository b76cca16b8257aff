#pragma once

#include <QWidget>

#include <QPixmap>

#include <functional>

// Small drawn icons of the till and payment rows: a padlock and a push-pin.
QPixmap cadeadoPixmap(int size, const QColor &cor);
QPixmap alfinetePixmap(int size, const QColor &cor);

// The closed-till banner: "Caixa fechado" and "ABRIR CAIXA". Hidden (and
// taking no room) while not visible.
class CaixaFechadoWidget : public QWidget {
    Q_OBJECT
public:
    CaixaFechadoWidget(std::function<void()> onPressed, bool visible, QWidget *parent = nullptr);
    void setVisivel(bool visible);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::function<void()> onPressed_;
};

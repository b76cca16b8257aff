#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

// Small pieces the order card and the detail view draw alike.
namespace delivery_pecas {

// Shade 600 of the palette's colour families, and the lightest shades.
inline const QColor vermelho{0xE5, 0x39, 0x35};
inline const QColor vermelhoClaro{0xFF, 0xEB, 0xEE};
inline const QColor vermelhoToque{0xFF, 0xCD, 0xD2};
inline const QColor azul{0x1E, 0x88, 0xE5};
inline const QColor azulClaro{0xE3, 0xF2, 0xFD};
inline const QColor azulToque{0xBB, 0xDE, 0xFB};
inline const QColor verde{0x43, 0xA0, 0x47};
inline const QColor cinzaAzulado{0x54, 0x6E, 0x7A};

QColor aDezPorCento(QColor c);

// A rounded label in that colour on the colour at 10 %.
QLabel *pilula(const QString &texto, const QColor &cor, QWidget *parent = nullptr);

// The grey box naming the terminal that created an order.
class CaixaDispositivo : public QWidget {
    Q_OBJECT
public:
    CaixaDispositivo(int icone, int espaco, const QFont &fonte, QWidget *parent = nullptr);
    void setNome(const QString &nome);
    QString nome() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *nome_;
};

}  // namespace delivery_pecas

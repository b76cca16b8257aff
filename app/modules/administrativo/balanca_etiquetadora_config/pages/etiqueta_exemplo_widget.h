#pragma once

#include <QWidget>

// The example label: EAN-13 bars of a scale code with frames over the product
// code and over the value digits.
class EtiquetaExemploWidget : public QWidget {
    Q_OBJECT
public:
    explicit EtiquetaExemploWidget(QWidget *parent = nullptr);
    void setLegendaValor(const QString &legenda);
    QString legendaValor() const { return legendaValor_; }
    QSize sizeHint() const override { return {300, 150}; }

    // Module pattern (1 bar, 0 space) of an EAN-13 number: 95 modules.
    static QString barras(const QString &ean13);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString legendaValor_;
};

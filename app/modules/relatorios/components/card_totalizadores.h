#pragma once

#include <QFrame>

class QLabel;

// The totals card of a report: a label over its value at the left and another
// pair, right-aligned, at the right; the left side gives way first when the
// card is narrow. The caller formats the values.
class CardTotalizadores : public QFrame {
    Q_OBJECT
public:
    CardTotalizadores(const QString &label1, const QString &valor1, const QString &label2, const QString &valor2,
                      QWidget *parent = nullptr);
    void setValores(const QString &valor1, const QString &valor2);
    void setLabels(const QString &label1, const QString &label2);
    QLabel *label(int lado) const { return lado == 0 ? label1_ : label2_; }
    QLabel *valor(int lado) const { return lado == 0 ? valor1_ : valor2_; }

private:
    QLabel *label1_, *valor1_, *label2_, *valor2_;
};

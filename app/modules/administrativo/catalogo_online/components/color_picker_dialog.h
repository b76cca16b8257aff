#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class FormLineEdit;
class QComboBox;
class QLineEdit;
class QSlider;

// The numeric forms of a colour in the colour dialog (32-bit ARGB).
struct CorTexto {
    // Upper-case hexadecimal without leading zeros; an opaque colour loses its "FF".
    static QString hex(quint32 argb);
    // Empty or unreadable: opaque white; six digits are opaque, eight carry the alpha.
    static quint32 deHex(const QString &texto);
    // R, G and B as whole numbers (0 when unreadable), A an opacity capped at 1
    // (1 when unreadable); the low eight bits of each count.
    static quint32 deRgba(const QString &r, const QString &g, const QString &b, const QString &a);
    static QString opacidade(quint32 argb);  // "1.0" for opaque
};

// The saturation-value area with the hue and opacity sliders under it.
class SeletorHsv : public QWidget {
    Q_OBJECT
public:
    explicit SeletorHsv(QColor cor, QWidget *parent = nullptr);
    void setCor(const QColor &cor);
    QColor cor() const { return cor_; }
    QSlider *matiz() const { return matiz_; }
    QSlider *opacidade() const { return opacidade_; }
    QWidget *area() const { return area_; }

signals:
    void corEscolhida(QColor cor);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void escolherEm(QPoint p);
    void pintarArea();
    QColor cor_;
    QWidget *area_;
    QSlider *matiz_;
    QSlider *opacidade_;
};

// The colour chooser: the picker and the colour in HEX or RGB. Answers the
// chosen colour, or nothing when cancelled.
class ColorPickerDialog : public QWidget {
    Q_OBJECT
public:
    static std::optional<quint32> show(quint32 cor, QWidget *ctx, const QString &titulo);

    explicit ColorPickerDialog(quint32 cor, QWidget *parent = nullptr);
    quint32 pickerColor() const { return pickerColor_; }
    QComboBox *modo() const { return modo_; }
    FormLineEdit *hexadecimal() const { return hex_; }
    FormLineEdit *campo(QChar letra) const;
    SeletorHsv *seletor() const { return seletor_; }

private:
    void preencher();
    void setPickerColor(quint32 cor, bool doSeletor);
    quint32 pickerColor_;
    SeletorHsv *seletor_;
    QComboBox *modo_;
    QWidget *hexBox_;
    QWidget *rgbBox_;
    FormLineEdit *hex_;
    FormLineEdit *rgba_[4];
    bool preenchendo_ = false;
};

#pragma once

#include "app/shared/components/form/form_field.h"

#include <QToolButton>

#include <functional>
#include <limits>
#include <optional>

// Keeps the digits of an edit only.
class DigitsOnlyFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;
};

// Groups the thousands as the user types and refuses an edit that takes the
// number out of [minimum, maximum]; the empty text is always accepted.
class NumericUpDownFormatter : public InputFormatter {
public:
    NumericUpDownFormatter(double minimum, double maximum) : minimum(minimum), maximum(maximum) {}
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;
    const double minimum;
    const double maximum;
};

// A number between a minimum and a maximum with minus and plus buttons inside
// its edges and arrow-key stepping; the step is 1.
class NumericUpDownFormFieldWidget : public FormFieldWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        bool required = false;
        std::optional<double> initialValue = {};
        std::function<void(double)> onSaved = {};
        double minimum = 0;
        double maximum = std::numeric_limits<double>::infinity();
        bool enabled = true;
        FieldValidator validator = {};
        std::function<void(double)> onChanged = {};
        std::function<void()> onSubmitted = {};
        std::optional<QList<InputFormatterPtr>> inputFormatters = {};
        QString initialText = {};  // the owner's text, read as the value
    };
    explicit NumericUpDownFormFieldWidget(Options options, QWidget *parent = nullptr);
    ~NumericUpDownFormFieldWidget() override;

    double value() const { return value_; }
    // Clamps v; false when that is already the value.
    bool setValue(double v);
    bool hasValue() const { return !edit()->text().isEmpty(); }
    bool hasFocus() const { return edit()->hasFocus(); }
    int decimalsTextController() const;
    FormLineEdit *edit() const { return field_->edit(); }
    QToolButton *minusButton() const { return minus_; }
    QToolButton *plusButton() const { return plus_; }
    QString text() const { return field_->text(); }

    bool validate() override { return field_->validate(); }
    void save() override;
    void reset() override { field_->reset(); }

    static double parseValue(const QString &text);
    QString formatText(double v) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();
    void onText(const QString &text);
    Options options_;
    FormTextField *field_;
    QToolButton *minus_;
    QToolButton *plus_;
    double value_ = 0;
};

// The on-screen keypad: ten digits, an optional "00" and backspace. It tells
// its owner each key (none for backspace) and takes digits and Backspace from
// the physical keyboard as well (presses only, no repeats).
class NumericKeyboardWidget : public QWidget {
    Q_OBJECT
public:
    using KeyCallback = std::function<void(const std::optional<QString> &)>;
    NumericKeyboardWidget(KeyCallback onKey, double fontSize = 20, bool show00 = false, bool requestFocus = false,
                          QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void send(const std::optional<QString> &key);
    KeyCallback onKey_;
    bool requestFocus_;
};

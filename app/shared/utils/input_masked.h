#pragma once

#include <QString>

#include <memory>

// Text and selection of a field before or after an edit.
struct TextEditValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    static TextEditValue collapsedAtEnd(const QString &text) { return {text, int(text.size()), int(text.size())}; }
    bool operator==(const TextEditValue &) const = default;
};

// Formats a field's text while the user types: old value, new value -> value to show.
class InputFormatter {
public:
    virtual ~InputFormatter() = default;
    virtual TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) = 0;
};

using InputFormatterPtr = std::shared_ptr<InputFormatter>;

// Pure formatting used by the formatters below.
namespace mask_format {
// Applies a mask ("#" a digit, "A" a non-digit, anything else a literal written
// only when a character after it comes). Characters that do not fit are dropped.
// When cursor >= 0, *mappedCursor receives its position in the result.
QString apply(const QString &mask, const QString &text, int cursor = -1, int *mappedCursor = nullptr);
// The characters of text that fill slots of the mask.
QString unmasked(const QString &mask, const QString &text);
// Money typed from the right: digits "12345" -> "123,45".
QString currency(const QString &digits);
// Decimal typed from the right with that many decimals; throws FormatException for non-digits.
QString decimal(const QString &digits, int fractionDigits);
}  // namespace mask_format

// Money field filling from the right (1, 2, 3 -> 0,01 / 0,12 / 1,23).
class CurrencyInputFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;
};

// Decimal field filling from the right with a fixed number of decimals.
class DecimalInputFormatter : public InputFormatter {
public:
    explicit DecimalInputFormatter(int fractionDigits) : fractionDigits(fractionDigits) {}
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;
    const int fractionDigits;
};

// Mask formatter keeping the unmasked characters it accepted.
class MaskTextInputFormatterDefault : public InputFormatter {
public:
    explicit MaskTextInputFormatterDefault(QString mask, const QString &initialText = QString());
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;

    const QString &mask() const { return mask_; }
    const QString &getUnmaskedText() const { return unmasked_; }
    QString getMaskedText() const { return mask_format::apply(mask_, unmasked_); }
    // Switches the mask, keeping the accepted characters.
    void updateMask(const QString &mask);

private:
    QString mask_;
    QString unmasked_;
};

// CPF mask up to 11 digits (with a spare slot so a 12th can be typed), CNPJ mask from 12 on.
class CpfCnpjTextInputFormatter : public MaskTextInputFormatterDefault {
public:
    static const QString cpfMask;
    static const QString cnpjMask;

    explicit CpfCnpjTextInputFormatter(const QString &initialText = QString());
    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) override;

private:
    bool switching_ = false;
};

// The one place where the fields' formatters are made.
class InputMasked {
public:
    // `value` (the field's initial text) does not change what the money and decimal formatters do.
    static InputFormatterPtr currency(const QString &value = QString());
    static InputFormatterPtr decimal(int fractionDigits = 2, const QString &value = QString());
    static InputFormatterPtr cnpjCpf(const QString &value = QString());
    static InputFormatterPtr cnpj();
    static InputFormatterPtr fone(const QString &initialText = QString());
    static InputFormatterPtr cep();
    static InputFormatterPtr custom(const QString &mask, const QString &initialText = QString());
};

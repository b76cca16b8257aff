/*
 * Rewrites a field's text after each edit, either by laying characters into a mask or by filling a
 * number from the right. The mask_format functions do the work without state; the formatter
 * classes wrap them, adding the cursor position and, for masks, the accepted characters. The
 * CPF/CNPJ formatter picks its mask from the digit count before passing the edit to the base
 * class. InputMasked builds the ready-made formatters.
 */
#include "app/shared/utils/input_masked.h"

#include "app/shared/extensions/format_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <cmath>

namespace {

bool isSlot(QChar m) { return m == u'#' || m == u'A'; }

bool fits(QChar m, QChar c) {
    if (m == u'#') return c.isDigit() && c.unicode() < 0x80;
    return !c.isDigit();
}

}  // namespace

namespace mask_format {

// Walks text and mask together. Each character written to out uses up one mask position, so out
// and mask stay aligned index by index; unmasked relies on this. With "(##) #########", "11" gives
// "(11" and "11987" gives "(11) 987".
QString apply(const QString &mask, const QString &text, int cursor, int *mappedCursor) {
    QString out;
    qsizetype m = 0;
    qsizetype filled = 0;  // length of out up to its last slot character
    qsizetype cursorOut = -1;
    for (qsizetype i = 0; i < text.size() && m < mask.size(); ++i) {
        // The cursor lands after the last slot filled by the characters before it: "1234" with the
        // cursor at 3 under "###.###" becomes "123.4" with the cursor still at 3, before the dot.
        if (i == cursor) cursorOut = filled;
        const QChar c = text.at(i);
        // Literals are written when a character after them comes.
        while (m < mask.size() && !isSlot(mask.at(m)) && mask.at(m) != c) out.append(mask.at(m++));
        if (m >= mask.size()) break;
        if (!isSlot(mask.at(m))) {  // the user typed the literal itself
            out.append(mask.at(m++));
            continue;
        }
        // The mask position stays where it is, so the next character is tried on the same slot.
        if (!fits(mask.at(m), c)) continue;
        out.append(c);
        ++m;
        filled = out.size();
    }
    // Drops literals with no accepted character after them, such as the ")" of "(11)", so a
    // trailing literal never blocks backspace.
    out.truncate(filled);
    if (mappedCursor) *mappedCursor = int(cursorOut < 0 || cursor >= text.size() ? filled : cursorOut);
    return out;
}

QString unmasked(const QString &mask, const QString &text) {
    // Applying the mask again to text that already carries it changes nothing, so masked and raw
    // text both work here.
    const QString masked = apply(mask, text);
    QString out;
    for (qsizetype k = 0; k < masked.size() && k < mask.size(); ++k)
        if (isSlot(mask.at(k))) out.append(masked.at(k));
    return out;
}

QString currency(const QString &digits) {
    QString plain = digits;
    // The field already holds formatted text, so the separators go first: "123,45" plus a typed 6
    // arrives as "123,456", is read as 123456 and becomes 1234.56.
    plain.remove(u'.').remove(u',');
    bool ok = false;
    const double n = plain.toDouble(&ok);
    if (!ok) throw FormatException(QStringLiteral("Número inválido: \"%1\".").arg(digits));
    return ext::numberFormat(n / 100.0, 2);
}

QString decimal(const QString &digits, int fractionDigits) {
    QString plain = digits;
    plain.remove(u'.').remove(u',');
    const double n = ext::convertToDouble(plain);
    const int decimals = fractionDigits < 1 ? 0 : fractionDigits;
    // Moves the decimal point left by fractionDigits: "12345" with 3 gives 12.345, with 0 it stays
    // whole.
    return ext::numberFormat(n / std::pow(10.0, fractionDigits), decimals);
}

}  // namespace mask_format

namespace {

// Shared steps of the money and decimal formatters.
template <typename Format>
TextEditValue fillFromRight(const TextEditValue &oldValue, const TextEditValue &newValue, Format format) {
    // A cleared field has its cursor at 0 and passes through untouched; currency would throw on
    // the empty text and the old value would come back.
    if (newValue.selectionStart == 0) return newValue;
    try {
        return TextEditValue::collapsedAtEnd(format(newValue.text));
    } catch (const FormatException &) {
        return oldValue;  // something other than digits reached the field
    }
}

}  // namespace

TextEditValue CurrencyInputFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) {
    return fillFromRight(oldValue, newValue, [](const QString &t) { return mask_format::currency(t); });
}

TextEditValue DecimalInputFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) {
    return fillFromRight(oldValue, newValue, [this](const QString &t) { return mask_format::decimal(t, fractionDigits); });
}

MaskTextInputFormatterDefault::MaskTextInputFormatterDefault(QString mask, const QString &initialText)
    : mask_(std::move(mask)) {
    // During construction this call runs this class's version, not a subclass override, so the
    // mask passed in must already suit the initial text. A null text skips the step.
    if (!initialText.isNull()) formatEditUpdate({}, TextEditValue::collapsedAtEnd(initialText));
}

TextEditValue MaskTextInputFormatterDefault::formatEditUpdate(const TextEditValue &, const TextEditValue &newValue) {
    int cursor = 0;
    const QString text = mask_format::apply(mask_, newValue.text, newValue.selectionEnd, &cursor);
    // Taken from the masked text, so characters the mask refused are not kept.
    unmasked_ = mask_format::unmasked(mask_, text);
    return {text, cursor, cursor};
}

void MaskTextInputFormatterDefault::updateMask(const QString &mask) { mask_ = mask; }

const QString CpfCnpjTextInputFormatter::cpfMask = QStringLiteral("###.###.###-###");
const QString CpfCnpjTextInputFormatter::cnpjMask = QStringLiteral("##.###.###/####-##");

CpfCnpjTextInputFormatter::CpfCnpjTextInputFormatter(const QString &initialText)
    : MaskTextInputFormatterDefault(ext::extractNumbers(initialText).size() >= 12 ? cnpjMask : cpfMask, initialText) {}

// The digits of the whole new text decide the mask on each edit, so it switches both ways:
// "123.456.789-01" plus a 2 has 12 digits and becomes "12.345.678/9012", and deleting the 2 brings
// the first form back.
TextEditValue CpfCnpjTextInputFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) {
    if (!switching_) {
        switching_ = true;
        updateMask(ext::extractNumbers(newValue.text).size() < 12 ? cpfMask : cnpjMask);
        switching_ = false;
    }
    return MaskTextInputFormatterDefault::formatEditUpdate(oldValue, newValue);
}

// Each call makes a new formatter. Mask formatters remember their field's accepted characters, so
// one must not be shared between fields.
InputFormatterPtr InputMasked::currency(const QString &) { return std::make_shared<CurrencyInputFormatter>(); }
InputFormatterPtr InputMasked::decimal(int fractionDigits, const QString &) {
    return std::make_shared<DecimalInputFormatter>(fractionDigits);
}
InputFormatterPtr InputMasked::cnpjCpf(const QString &value) { return std::make_shared<CpfCnpjTextInputFormatter>(value); }
InputFormatterPtr InputMasked::cnpj() { return std::make_shared<MaskTextInputFormatterDefault>("##.###.###/####-##"); }
InputFormatterPtr InputMasked::fone(const QString &initialText) {
    return std::make_shared<MaskTextInputFormatterDefault>("(##) #########", initialText);
}
InputFormatterPtr InputMasked::cep() { return std::make_shared<MaskTextInputFormatterDefault>("#####-###"); }
InputFormatterPtr InputMasked::custom(const QString &mask, const QString &initialText) {
    return std::make_shared<MaskTextInputFormatterDefault>(mask, initialText);
}

/*
 * Judges field text and supplies the message to show when it is wrong. The document validators
 * reduce the text to its digits with ext::extractNumbers and pass them to the check-digit helpers
 * of the unnamed namespace. InputValidator ties the validators together: it runs the required test
 * first, then its list in order, and stops at the first failure, so the list order decides which
 * message appears.
 */
#include "app/shared/utils/validators.h"

#include "app/shared/extensions/format_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

namespace {

const QString kCampoObrigatorio = QString::fromUtf8("Campo obrigatório");

// True for an empty text too, since the loop never runs; at(0) is therefore only read when there
// is a character.
bool allEqual(const QString &digits) {
    for (QChar c : digits)
        if (c != digits.at(0)) return false;
    return true;
}

// Needs a character from '0' to '9' at a valid index; callers check the length first.
int digitAt(const QString &digits, int i) { return digits.at(i).unicode() - u'0'; }

// Check digit of the first n digits with weights from n+1 down to 2.
int cpfDigit(const QString &digits, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += digitAt(digits, i) * (n + 1 - i);
    // For 123456789 the sum is 210 and 2100 % 11 = 10, which becomes 0; with that 0 appended the
    // sum is 255 and the second digit is 2550 % 11 = 9.
    const int r = (sum * 10) % 11;
    return r == 10 ? 0 : r;
}

// Check digit of the first n digits with weights 2..9 repeating from the right.
int cnpjDigit(const QString &digits, int n) {
    int sum = 0, weight = 2;
    for (int i = n - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        // For 112223330001 the weights read 5 4 3 2 9 8 7 6 5 4 3 2 from the left; the sum is 102,
        // 102 % 11 = 3 and the digit is 8.
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// Repeated digits need their own refusal because the arithmetic accepts them: eleven ones give 540
// % 11 = 1 and then 650 % 11 = 1.
bool cpfDigitsValid(const QString &digits) {
    // A CPF has exactly eleven digits: a longer run is not one.
    if (digits.size() != 11 || allEqual(digits)) return false;
    return cpfDigit(digits, 9) == digitAt(digits, 9) && cpfDigit(digits, 10) == digitAt(digits, 10);
}

bool cnpjDigitsValid(const QString &digits) {
    // All zeros would pass the arithmetic, as a remainder of 0 gives digit 0. Other repeated
    // digits already fail it: for ones, 58 % 11 = 3 gives 8.
    if (digits.isEmpty() || digits.count(u'0') == digits.size()) return false;
    if (digits.size() != 14) return false;
    return cnpjDigit(digits, 12) == digitAt(digits, 12) && cnpjDigit(digits, 13) == digitAt(digits, 13);
}

}  // namespace

bool RequiredValidator::hasError(const QString &value) const { return value.isNull() || value.trimmed().isEmpty(); }
QString RequiredValidator::getMessage() const { return kCampoObrigatorio; }

bool EmailValidator::hasError(const QString &value) const { return !validate(value); }
QString EmailValidator::getMessage() const { return QString::fromUtf8("E-mail inválido"); }
bool EmailValidator::validate(const QString &text) { return ext::isNullOrWhiteSpace(text) || isValidAddress(text); }

bool CpfValidator::isValid(const QString &value) { return cpfDigitsValid(ext::extractNumbers(value)); }
// A text without digits, such as "abc", is an error here, while CnpjCpfValidator accepts it.
bool CpfValidator::hasError(const QString &value) const { return !value.isEmpty() && !isValid(value); }
QString CpfValidator::getMessage() const { return QString::fromUtf8("CPF inválido"); }

bool CnpjValidator::isValid(const QString &value) { return cnpjDigitsValid(ext::extractNumbers(value)); }
bool CnpjValidator::hasError(const QString &value) const { return !value.isEmpty() && !isValid(value); }
QString CnpjValidator::getMessage() const { return QString::fromUtf8("CNPJ inválido"); }

bool CnpjCpfValidator::hasError(const QString &value) const {
    const QString digits = ext::extractNumbers(value);
    if (digits.isEmpty()) return false;
    // Five digits are judged as an incomplete CPF, and twelve or thirteen as an incomplete CNPJ;
    // both are errors.
    return digits.size() <= 11 ? !cpfDigitsValid(digits) : !cnpjDigitsValid(digits);
}
QString CnpjCpfValidator::getMessage() const { return QString::fromUtf8("CPF/CNPJ inválido"); }

bool DoubleValidator::hasError(const QString &value) const {
    if (value.isNull()) return false;
    try {
        // The number is discarded; only whether the conversion throws matters.
        ext::convertToDouble(value);
        return false;
    } catch (const FormatException &) {
        return true;
    }
}
QString DoubleValidator::getMessage() const { return QString::fromUtf8("Formato inválido"); }

bool ValorMaximoValidator::hasError(const QString &value) const {
    // The blank test must come first, so that a blank text is never converted. A value equal to
    // the maximum is accepted.
    return !ext::isNullOrWhiteSpace(value) && ext::convertToDouble(value) > valorMaximo;
}
QString ValorMaximoValidator::getMessage() const {
    return QString::fromUtf8("O valor máximo é ") + ext::formatted(valorMaximo);
}

bool GreaterThanValidator::hasError(const QString &v) const {
    return !ext::isNullOrWhiteSpace(v) && !(ext::convertToDouble(v) > value);
}
QString GreaterThanValidator::getMessage() const {
    return QStringLiteral("O valor deve ser maior que ") + ext::formatted(value);
}

std::optional<QString> InputValidator::validate(const QString &value) const {
    // messageError replaces only this message; the validators keep their own.
    if (isRequired && RequiredValidator().hasError(value)) return messageError.value_or(kCampoObrigatorio);
    // Null entries are skipped. Returning at the first failure is what lets a DoubleValidator
    // shield the numeric limits behind it from text they would throw on.
    for (const ValidatorPtr &v : validators)
        if (v && v->hasError(value)) return v->getMessage();
    return std::nullopt;
}

InputValidator::Callback InputValidator::callback() const {
    // The lambda holds a copy, so it outlives this object and ignores later changes to its fields;
    // the validators themselves stay shared.
    return [copy = *this](const QString &value) { return copy.validate(value); };
}

std::optional<QString> InputValidator::required(const QString &value, std::optional<QString> messageError) {
    return InputValidator({}, true, std::move(messageError)).validate(value);
}

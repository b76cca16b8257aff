/*
 * Prepares values for the fiscal layout. A blank value becomes nothing or a missing-field error;
 * any other is trimmed, filtered by its type, checked against the minimum and cut at the maximum,
 * in that order, so both limits apply to the filtered text.
 */
#include "libs/tessaly/src/shared/to_nfe.h"

#include "app/shared/extensions/string_extensions.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"

namespace tessaly {
namespace {

bool isAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool allowedInC(QChar c) {
    const char16_t u = c.unicode();
    return isAsciiLetterOrDigit(c) || u == u'.' || u == u'!' || u == u'+' || u == u'=' || u == u' ';
}

QString replaceInvalid(const QString &text, bool email) {
    QString folded = ext::removerAcentos(text);
    for (QChar &c : folded) {
        if (allowedInC(c)) continue;
        // A hyphen needs no exception in plain text, since its replacement is itself; "a_b" turns
        // into "a-b" there but stays whole in an e-mail.
        if (email && (c == u'@' || c == u'_' || c == u'-')) continue;
        c = u'-';
    }
    return folded;
}

}  // namespace

QString tipoToString(Tipo tipo) {
    switch (tipo) {
    case Tipo::N: return QStringLiteral("Tipo.N");
    case Tipo::C: return QStringLiteral("Tipo.C");
    case Tipo::E: return QStringLiteral("Tipo.E");
    }
    return {};
}

QString replaceCaracteresInvalidos(const QString &text) { return replaceInvalid(text, false); }

// Drops what it does not accept instead of replacing it: "12.3/A" gives "123A".
QString extractNumbersAndLetters(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (isAsciiLetterOrDigit(c)) out.append(c);
    return out;
}

Texto toNFe(const Texto &value, Tipo tipo, bool required, int min, int max, const QString &label) {
    if (!value || ext::isNullOrWhiteSpace(*value)) {
        if (!required) return std::nullopt;
        throw CampoObrigatorioException(label);
    }
    const QString trimmed = value->trimmed();
    QString result;
    switch (tipo) {
    case Tipo::N: result = ext::extractNumbers(trimmed); break;
    case Tipo::C: result = replaceInvalid(trimmed, false); break;
    case Tipo::E: result = replaceInvalid(trimmed, true); break;
    }
    // A filter may leave nothing of a text that was not blank; a minimum of 1 or more rejects
    // that, while 0 turns the check off and lets the empty result through.
    if (min >= 1 && result.size() < min) {
        throw CampoInvalidoException(
            label, QStringLiteral("Valor informado é menor que o tamanho mínimo do campo.\nValor: \"%1\" - Tamanho mínimo: %2.")
                       .arg(result)
                       .arg(min));
    }
    // Excess length is cut, not refused: with a maximum of 60, a 75-character text keeps its first
    // 60.
    if (max >= 1 && result.size() > max) result.truncate(max);
    return result;
}

}  // namespace tessaly

namespace tessaly {
bool blank(const Texto &value) { return !value || ext::isNullOrWhiteSpace(*value); }

// Differs from toNFe only for an absent value, which passes even when required; a blank one still
// raises the missing-field error then.
Texto toNFeIfPresent(const Texto &value, Tipo tipo, bool required, int min, int max, const QString &label) {
    if (!value) return std::nullopt;
    return toNFe(value, tipo, required, min, max, label);
}
}  // namespace tessaly

/*
 * Converts and searches UTF-16 text for display, fixed-width output and lookup. A table of Latin
 * letters, built on first use, gives accent removal its base letters. The ASCII conversion starts
 * from that result, and the search builds a second table from the same one, so the three agree on
 * what an accented letter becomes. The tables do not change once built, and the search keeps its
 * working buffers per thread. The remaining functions are independent helpers that take a text and
 * return a new one.
 */
#include "app/shared/extensions/string_extensions.h"

#include "app/shared/extensions/format_exception.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <array>
#include <string>
#include <string_view>
#include <vector>
#include <stdexcept>

namespace ext {

bool isNullOrWhiteSpace(const QString &text) { return text.isNull() || text.trimmed().isEmpty(); }

bool notIsNullOrWhiteSpace(const QString &text) { return !isNullOrWhiteSpace(text); }

QString stringValue(const QString &text) {
    if (isNullOrWhiteSpace(text)) return QStringLiteral("");
    return text.trimmed();
}

QString extractNumbers(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out.append(c);
    // A text without digits gives an empty text that is not null.
    return out.isNull() ? QStringLiteral("") : out;
}

// Only ASCII 0 to 9 count: a sign, a separator, an outer blank or a digit of another script gives
// false, as does a null or blank text.
bool isOnlyNumber(const QString &text) {
    if (isNullOrWhiteSpace(text)) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

namespace {

// Folding table for the Latin blocks: Latin-1 Supplement, Extended-A/B and
// Latin Extended Additional. 0 means "keep the character".
struct AccentTable {
    static constexpr char16_t kLow = 0x00C0, kHigh = 0x024F;
    static constexpr char16_t kAddLow = 0x1E00, kAddHigh = 0x1EFF;
    std::array<char16_t, kHigh - kLow + 1> low{};
    std::array<char16_t, kAddHigh - kAddLow + 1> additional{};

    // Answers the ASCII base letter of c, or 0 when it has none. Decompositions are tried first;
    // the switch covers letters whose stroke is part of the shape and that Unicode does not
    // decompose. Letters such as ß or Æ end in the default and stay as they are.
    static char16_t fold(char16_t c) {
        // Follow canonical decompositions down to the base letter.
        QChar ch(c);
        // One step may leave a letter that is still accented: Ấ (U+1EA4) decomposes to  plus an
        // acute, then  to A plus a circumflex. Only the first character of each step matters,
        // since the marks follow the base.
        for (int depth = 0; depth < 4; ++depth) {
            if (ch.decompositionTag() != QChar::Canonical) break;
            const QString d = ch.decomposition();
            if (d.isEmpty()) break;
            ch = d.at(0);
        }
        if (ch.unicode() < 0x80 && ch.isLetter()) return ch.unicode();
        // Letters with a stroke or bar have no decomposition.
        switch (c) {
        case u'Ø': return u'O';
        case u'ø': return u'o';
        case u'Đ': case u'Ð': return u'D';
        case u'đ': case u'ð': return u'd';
        case u'Ħ': return u'H';
        case u'ħ': return u'h';
        case u'ı': return u'i';
        case u'Ł': return u'L';
        case u'ł': return u'l';
        case u'Ŧ': return u'T';
        case u'ŧ': return u't';
        case u'ƀ': return u'b';
        case u'Ɨ': return u'I';
        case u'ƚ': return u'l';
        case u'Ƶ': return u'Z';
        case u'ƶ': return u'z';
        case u'Ǥ': return u'G';
        case u'ǥ': return u'g';
        default: return 0;
        }
    }

    AccentTable() {
        for (char16_t c = kLow; c <= kHigh; ++c) low[c - kLow] = fold(c);
        for (char16_t c = kAddLow; c <= kAddHigh; ++c) additional[c - kAddLow] = fold(c);
        low[u'×' - kLow] = 0;
        low[u'÷' - kLow] = 0;
    }

    // 0: keep; 1: drop (combining mark); else the replacement.
    char16_t map(char16_t c) const {
        if (c >= kLow && c <= kHigh) return low[c - kLow];
        // The value 1 cannot be mistaken for a replacement, because fold answers only ASCII
        // letters or 0.
        if (c >= 0x0300 && c <= 0x036F) return 1;
        if (c >= kAddLow && c <= kAddHigh) return additional[c - kAddLow];
        return 0;
    }
};

// The table is filled on the first call. Initialization of a local static is thread-safe and the
// table is const afterwards, so threads may share it without a lock.
const AccentTable &accentTable() {
    static const AccentTable table;
    return table;
}

}  // namespace

QString removerAcentos(const QString &text) {
    if (text.isNull()) return QStringLiteral("");
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Most texts are plain ASCII: answer them without copying.
    while (i < n && data[i] < 0xC0) ++i;
    if (i == n) return text;
    const AccentTable &table = accentTable();
    QString out;
    out.reserve(n);
    // The prefix already scanned holds nothing to fold and is copied in one piece; the loop
    // continues from the first character at or above U+00C0.
    out.append(QStringView(data, i));
    for (; i < n; ++i) {
        const char16_t c = data[i];
        if (c < 0xC0) {
            out.append(QChar(c));
            continue;
        }
        const char16_t m = table.map(c);
        if (m == 0) out.append(QChar(c));
        else if (m != 1) out.append(QChar(m));
    }
    return out;
}

namespace {

// The ASCII form of a character that neither accent removal nor the
// compatibility decomposition gives one; null when there is none.
const char *asciiDeSimbolo(char16_t c) {
    switch (c) {
    case u'\u00B0': return "o";  // the degree sign, typed for the ordinal
    case u'\u2018': case u'\u2019': case u'\u201A': case u'\u201B': case u'\u2032': return "'";
    case u'\u201C': case u'\u201D': case u'\u201E': case u'\u201F': case u'\u2033':
    case u'\u00AB': case u'\u00BB': return "\"";
    case u'\u2010': case u'\u2011': case u'\u2012': case u'\u2013': case u'\u2014': case u'\u2015':
    case u'\u2212': return "-";
    case u'\u2044': case u'\u2215': return "/";
    case u'\u00D7': return "x";
    case u'\u00DF': return "ss";
    case u'\u00C6': return "AE";
    case u'\u00E6': return "ae";
    case u'\u0152': return "OE";
    case u'\u0153': return "oe";
    default: return nullptr;
    }
}

// A character's ASCII form from its compatibility decomposition (ª, ², ½,
// №, the ligatures), or empty.
QString asciiDecomposto(char32_t c) {
    QString forma;
    for (const QChar d : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD)) {
        const char16_t u = d.unicode();
        if (QChar::category(u) == QChar::Mark_NonSpacing) continue;
        if (u >= 0x20 && u < 0x7F) forma.append(d);
        else if (const char *a = asciiDeSimbolo(u)) forma.append(QLatin1String(a));
        else if (d.isSpace()) forma.append(QLatin1Char(' '));
        else return {};
    }
    return forma;
}

}  // namespace

// Tries the cheapest form first: accents removed, printable ASCII copied, then the symbol list,
// then the compatibility decomposition, and a blank when all fail. The length may change: ß gives
// two characters, ½ gives three and a combining mark gives none, so a column width has to be
// measured on the result.
QString paraAscii(const QString &text) {
    const QString semAcentos = removerAcentos(text);
    QString out;
    out.reserve(semAcentos.size());
    const qsizetype n = semAcentos.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = semAcentos.at(i).unicode();
        if (c >= 0x20 && c < 0x7F) {
            out.append(QChar(c));
            continue;
        }
        char32_t ponto = c;
        // A surrogate pair is one character, so both halves are consumed here and give one form or
        // one blank, not two.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(semAcentos.at(i + 1).unicode()))
            ponto = QChar::surrogateToUcs4(c, semAcentos.at(++i).unicode());
        if (QChar::category(ponto) == QChar::Mark_NonSpacing) continue;
        // The symbol list takes 16 bits. Without the range test a character such as U+100B0 would
        // be cut to U+00B0 and come out as the degree sign's "o".
        const char *simbolo = ponto < 0x10000 ? asciiDeSimbolo(char16_t(ponto)) : nullptr;
        // A control character would break the line.
        const QString forma = simbolo ? QString::fromLatin1(simbolo) : c < 0x80 ? QString() : asciiDecomposto(ponto);
        out.append(forma.isEmpty() ? QStringLiteral(" ") : forma);
    }
    return out;
}

namespace {

// Every UTF-16 unit folded for search: accents removed, then case folded;
// 0 marks a combining accent, which is skipped.
const char16_t *searchFoldTable() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        const AccentTable &accents = accentTable();
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) {  // surrogates stay as they are
                t[c] = char16_t(c);
                continue;
            }
            char16_t base = char16_t(c);
            const char16_t m = accents.map(base);
            if (m == 1) {
                t[c] = 0;
                continue;
            }
            // The accent goes before the case, so É becomes E and then e, the same entry value as
            // that of a plain e.
            if (m != 0) base = m;
            const char16_t folded = QChar(base).toCaseFolded().unicode();
            t[c] = folded == 0 ? base : folded;
        }
        t[0] = 0xFFFF;  // 0 marks a dropped accent: NUL itself is kept as U+FFFF
        return t;
    }();
    return table.data();
}

// Folds text into out (sized by the caller's reuse); answers the folded length.
size_t foldInto(std::u16string &out, const QString &text) {
    const char16_t *table = searchFoldTable();
    if (out.size() < size_t(text.size())) out.resize(size_t(text.size()) * 2);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    char16_t *dst = out.data();
    size_t n = 0;
    for (qsizetype i = 0, len = text.size(); i < len; ++i) {
        const char16_t f = table[in[i]];
        // Writes first and advances only for a kept character, which avoids a branch; a dropped
        // accent is overwritten by the next one. As n never exceeds i, the write stays inside the
        // buffer.
        dst[n] = f;
        n += f != 0;  // combining accents are dropped
    }
    return n;
}

}  // namespace

// Folds both texts and then compares them unit by unit, testing the first unit before the rest.
// Characters outside the 16-bit range are compared exactly, since their surrogates are not folded.
bool containsIgnoringAccents(const QString &text, const QString &query) {
    // Two buffers are needed because both folded texts are in use at once. Being per thread, they
    // are reused from call to call without a lock, and memory is requested only when a longer text
    // arrives.
    thread_local std::u16string foldedText, foldedQuery;
    const size_t q = foldInto(foldedQuery, query);
    // An empty query, or one made only of combining accents, matches every text.
    if (q == 0) return true;
    const size_t n = foldInto(foldedText, text);
    // Must come before n - q below: the sizes are unsigned, and a query longer than the text would
    // wrap to a huge limit.
    if (n < q) return false;
    const char16_t *hay = foldedText.data();
    const char16_t *needle = foldedQuery.data();
    const char16_t first = needle[0];
    for (size_t i = 0, last = n - q; i <= last; ++i) {
        if (hay[i] != first) continue;
        size_t k = 1;
        while (k < q && hay[i + k] == needle[k]) ++k;
        if (k == q) return true;
    }
    return false;
}

// Each pattern works on what the previous ones left, so the order counts: "abc" with "b" then "ac"
// gives "", but with "ac" then "b" it gives "ac".
QString replaceAllList(const QString &text, const QStringList &patterns) {
    QString out = text;
    for (const QString &p : patterns)
        if (!p.isEmpty()) out.remove(p);
    return out;
}

// Checks the length and the digits only, not the check digits. A text that already has its
// punctuation is not all digits and comes back unchanged, so formatting twice does no harm.
QString formatCpfCnpj(const QString &text) {
    const bool digitsOnly = !text.isEmpty() && isOnlyNumber(text);
    if (digitsOnly && text.size() == 11)
        return text.mid(0, 3) + u'.' + text.mid(3, 3) + u'.' + text.mid(6, 3) + u'-' + text.mid(9, 2);
    if (digitsOnly && text.size() == 14)
        return text.mid(0, 2) + u'.' + text.mid(2, 3) + u'.' + text.mid(5, 3) + u'/' + text.mid(8, 4) + u'-' +
               text.mid(12, 2);
    return text;
}

// Line breaks and tabs go first, also inside the content of an element. The dash is handled last,
// so that one standing alone on its line between two tags is caught too: "<a>-</a>" becomes
// "<a></a>".
QString toXmlString(const QString &text) {
    static const QRegularExpression betweenTags(QStringLiteral(">\\s+<"));
    QString out = text;
    out.remove(u'\n');
    out.remove(u'\t');
    out.remove(u'\r');
    out.replace(betweenTags, QStringLiteral("><"));
    out.replace(QStringLiteral(">-<"), QStringLiteral("><"));
    return out;
}

QString truncate(const QString &text, int n) { return text.size() > n ? text.left(n) : text; }

// Only the first character changes; the rest keeps its case.
QString capitalize(const QString &text) {
    if (text.isEmpty()) throw std::out_of_range("capitalize: empty text");
    return text.left(1).toUpper() + text.mid(1);
}

QString concat(const QString &text, const QString &other, bool space) {
    return space ? text + u' ' + other : text + other;
}

QString concatIf(const QString &text, const QString &other, bool condition, bool space) {
    return condition ? concat(text, other, space) : text;
}

// Removes every "#", wherever it stands.
QString hexToString(const QString &text) {
    QString out = text;
    return out.remove(u'#');
}

QString toStringHex(const QString &text) { return u'#' + text; }

// Dots are always taken as thousands separators, so "12.5" gives 125. They must be removed before
// the comma becomes the decimal point, or that point would be removed with them. Blank text does
// not parse and throws, and the message quotes the text as received.
double convertToDouble(const QString &text) {
    QString s = text;
    s.remove(u'.');
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok) throw FormatException(QStringLiteral("Número inválido: \"%1\".").arg(text));
    return v;
}

// Walks by grapheme, so a letter with its combining accent or a surrogate pair is not split. "ab"
// gives five characters, and an empty text gives a single zero-width space; the result is longer
// than what is seen and will not compare equal to the original.
QString useCorrectEllipsis(const QString &text) {
    static const QChar zws(0x200B);
    QString out(zws);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out.append(QStringView(text).mid(start, end - start));
        out.append(zws);
        start = end;
    }
    return out;
}

// Padding to eight digits puts the alpha in the first two, which mid(2) drops: 0xFF00AB12 gives
// "FF00AB12" and then "#00AB12".
QString toColorHex(quint32 argb) {
    return u'#' + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper().mid(2);
}

// The blank goes before each fourth character except the first, so none is left at the ends:
// "12345678" gives "1234 5678".
QString wordWrap(const QString &text) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += QLatin1Char(' ');
        out += text[i];
    }
    return out;
}

}  // namespace ext

/*
 * Checks the free functions for text: blank tests, digit extraction, accent removal, reduction to
 * ASCII, accent-blind search, document formatting and number parsing. Most take null or empty text
 * quietly and return an empty string, but capitalize and convertToDouble throw on it. Inputs with
 * accents go through fromUtf8, and some spell the accent as a separate combining character, which
 * must give the same result as the single letter.
 */
#include "app/shared/extensions/format_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ext;

TEST(StringExtensions, BlankTestsAndStringValue) {
    EXPECT_TRUE(isNullOrWhiteSpace(QString()));
    EXPECT_TRUE(isNullOrWhiteSpace(""));
    EXPECT_TRUE(isNullOrWhiteSpace("   "));
    EXPECT_TRUE(isNullOrWhiteSpace("\t"));
    EXPECT_FALSE(isNullOrWhiteSpace("  a  "));
    EXPECT_TRUE(notIsNullOrWhiteSpace("  a  "));
    EXPECT_EQ(stringValue("  a  "), "a");
    EXPECT_EQ(stringValue(QString()), "");
    // The comparison above also holds for a null QString, so this line is what proves the result
    // is not null.
    EXPECT_FALSE(stringValue(QString()).isNull());
    EXPECT_EQ(stringValue(" \t "), "");
}

TEST(StringExtensions, DigitsOnly) {
    EXPECT_EQ(extractNumbers("123.456.789-09"), "12345678909");
    EXPECT_EQ(extractNumbers(QString()), "");
    EXPECT_EQ(extractNumbers("(11) 9 8765-4321"), "11987654321");
    // Only ASCII digits count.
    EXPECT_EQ(extractNumbers(QString::fromUtf8("١٢3")), "3");
    EXPECT_TRUE(isOnlyNumber("0123"));
    EXPECT_FALSE(isOnlyNumber("12a"));
    // Having no characters other than digits is not enough: at least one digit is required.
    EXPECT_FALSE(isOnlyNumber(""));
    EXPECT_FALSE(isOnlyNumber(QString()));
    EXPECT_FALSE(isOnlyNumber("12 3"));
}

TEST(StringExtensions, RemoverAcentos) {
    // Only accented letters and letters with strokes change. Signs such as × and –, and the
    // letters ß and æ, must come through untouched, unlike in paraAscii.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"São Paulo", "Sao Paulo"},
        {"AÇÃO ação", "ACAO acao"},
        {"Évora à é ê í ó ô õ ú ü", "Evora a e e i o o o u u"},
        {"ÀÁÂÃÄÅ àáâãäå ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ Ýý ÿ Ññ", "AAAAAA aaaaaa EEEE IIII OOOOO UUUU Yy y Nn"},
        {"Łódź Øresund Đakovo", "Lodz Oresund Dakovo"},
        {"Cafe\xcc\x81", "Cafe"},  // decomposed accent
        {"R$ 10,00 × 2 ÷ 3 – ok ß æ", "R$ 10,00 × 2 ÷ 3 – ok ß æ"},
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(removerAcentos(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(removerAcentos(QString()), "");
    EXPECT_FALSE(removerAcentos(QString()).isNull());
}

// One printable ASCII character for each character, whatever was typed.
TEST(StringExtensions, ParaAscii) {
    struct Case {
        // The output can be longer than the input, as ½ becomes 1/2 and ™ becomes TM. A character
        // with no equivalent turns into one blank, and \r\n counts as two characters, hence two
        // blanks.
        const char *in, *out;
    } cases[] = {
        {"Parafuso nº 8, 2ª via", "Parafuso no 8, 2a via"},
        {"Água 20°C", "Agua 20oC"},
        {"Cerveja “Serrana” ‘Pilsen’ D’Ávila «x» „y“", "Cerveja \"Serrana\" 'Pilsen' D'Avila \"x\" \"y\""},
        {"a‐b‑c‒d–e—f―g−h", "a-b-c-d-e-f-g-h"},
        {"½ kg ¼ m² № 3 ™ ﬁm 3×2 ß Æ œ", "1/2 kg 1/4 m2 No 3 TM fim 3x2 ss AE oe"},
        {"nbsp\u00a0fim", "nbsp fim"},
        {"R$ 10 € ¥ ✓", "R$ 10      "},
        {"cerveja 🍺 gelada", "cerveja   gelada"},  // one blank for the emoji: it is one character
        {"linha\r\nnova\tcoluna", "linha  nova coluna"},
        {"Cafe\xcc\x81 São", "Cafe Sao"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString out = paraAscii(QString::fromUtf8(c.in));
        EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
        // UTF-8 needs more bytes than UTF-16 units for any character outside ASCII, so equal sizes
        // prove the output is pure ASCII.
        EXPECT_EQ(out.toUtf8().size(), out.size()) << c.in;
    }
}

TEST(StringExtensions, ContainsIgnoringAccents) {
    struct Case {
        // Case and accents are ignored, but blanks count exactly, so two blanks do not match one.
        // An empty query is found in any text, and ß is not treated as ss.
        const char *text, *query;
        bool found;
    } cases[] = {
        {"AÇÚCAR CRISTAL 1KG", "acucar", true},
        {"AÇÚCAR CRISTAL 1KG", "Açúcar", true},
        {"acucar cristal", "AÇÚCAR", true},
        {"Pão Francês", "o fran", true},
        {"Pão Francês", "pao  fr", false},
        {"Cafe\xcc\x81 torrado", "café t", true},  // decomposed accent in the text
        {"Café", "cafez", false},
        {"Café", "", true},
        {"", "a", false},
        {"GUARANÁ 2L", "2l", true},
        {"Straße", "STRASSE", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(containsIgnoringAccents(QString::fromUtf8(c.text), QString::fromUtf8(c.query)), c.found)
            << c.text << " / " << c.query;
    // The match starts at index 150, after 150 partial matches that each fail on the last
    // character; the search must resume one position after each failed start.
    EXPECT_TRUE(containsIgnoringAccents(QString(200, u'a') + "b", QString(50, u'a') + "b"));
}

TEST(StringExtensions, FormatCpfCnpj) {
    EXPECT_EQ(formatCpfCnpj("12345678909"), "123.456.789-09");
    EXPECT_EQ(formatCpfCnpj("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(formatCpfCnpj("123.456.789-09"), "123.456.789-09");
    // Only 11 or 14 digits get punctuation; other text is returned as it came. The next case has
    // 11 characters, but one is a letter.
    EXPECT_EQ(formatCpfCnpj("1234567890"), "1234567890");
    EXPECT_EQ(formatCpfCnpj("1234567890a"), "1234567890a");
    EXPECT_EQ(formatCpfCnpj(""), "");
}

TEST(StringExtensions, SmallTextOperations) {
    EXPECT_EQ(replaceAllList("(11) 98765-4321", {"(", ")", " ", "-"}), "11987654321");
    // The list is applied in order, each entry over the whole text: removing "ab" leaves "cc",
    // where "ca" no longer occurs. The reverse order would give "bc".
    EXPECT_EQ(replaceAllList("abcabc", {"ab", "ca"}), "cc");
    // Whitespace between tags goes, but blanks inside an element's text stay. A lone "-" as
    // content is dropped, leaving the element empty.
    EXPECT_EQ(toXmlString("<a>\n\t<b> x </b>  \r\n<c>-</c>\n</a>"), "<a><b> x </b><c></c></a>");
    EXPECT_EQ(toXmlString("<a>-<b/></a>"), "<a><b/></a>");
    EXPECT_EQ(ext::truncate("abcdef", 3), "abc");
    EXPECT_EQ(ext::truncate("ab", 3), "ab");
    EXPECT_EQ(capitalize(QString::fromUtf8("ãbc Def")), QString::fromUtf8("Ãbc Def"));
    // Callers must check for empty text first.
    EXPECT_THROW(capitalize(""), std::out_of_range);
    EXPECT_EQ(concat("a", "b"), "ab");
    EXPECT_EQ(concat("a", "b", true), "a b");
    // The third argument decides whether the second text is added at all; the fourth asks for the
    // blank between them.
    EXPECT_EQ(concatIf("a", "b", false, true), "a");
    EXPECT_EQ(concatIf("a", "b", true, true), "a b");
    EXPECT_EQ(hexToString("#1A2B3C"), "1A2B3C");
    EXPECT_EQ(toStringHex("1A2B3C"), "#1A2B3C");
    EXPECT_EQ(toColorHex(0xFF1A2B3Cu), "#1A2B3C");
    // The top byte, the alpha, is dropped, and the rest is padded to six digits, so blue keeps its
    // leading zeros.
    EXPECT_EQ(toColorHex(0x0F0000FFu), "#0000FF");
}

TEST(StringExtensions, ConvertToDouble) {
    // Dots group thousands and the comma marks decimals, so a second comma, as in "1,2,3" below,
    // is an error.
    EXPECT_DOUBLE_EQ(convertToDouble("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(convertToDouble("0,01"), 0.01);
    EXPECT_DOUBLE_EQ(convertToDouble("-12"), -12.0);
    EXPECT_DOUBLE_EQ(convertToDouble("1.000.000"), 1000000.0);
    for (const char *bad : {"", "abc", "12a", "1,2,3"}) EXPECT_THROW(convertToDouble(bad), FormatException) << bad;
    EXPECT_THROW(convertToDouble(QString()), FormatException);
}

TEST(StringExtensions, UseCorrectEllipsis) {
    // A zero-width space, placed before the first character and after each one, so even empty text
    // yields one.
    const QChar z(0x200B);
    EXPECT_EQ(useCorrectEllipsis("ab"), QString(z) + "a" + z + "b" + z);
    EXPECT_EQ(useCorrectEllipsis(""), QString(z));
    // A character outside the BMP stays whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(useCorrectEllipsis(emoji), QString(z) + emoji + z);
}

#pragma once

#include <QString>
#include <QStringList>

// Small text operations used inline everywhere. A null QString stands for an
// absent text.
namespace ext {

bool isNullOrWhiteSpace(const QString &text);
bool notIsNullOrWhiteSpace(const QString &text);

// Trimmed text, "" when null or blank.
QString stringValue(const QString &text);
// ASCII digits of the text, in order.
QString extractNumbers(const QString &text);
bool isOnlyNumber(const QString &text);

// Each accented Latin letter replaced by its base letter (ç -> c, É -> E); "" for null.
// Returns the same (shared) string when there is nothing to replace.
QString removerAcentos(const QString &text);

// The text in printable ASCII, one character for one: accents removed, the
// compatibility forms taken (ª -> a, ² -> 2, ½ -> 1/2), º and ° -> o,
// typographic quotes -> " or ', dashes -> -; a character with no ASCII form,
// a control character included, becomes a blank. For fixed-width files read
// byte by byte.
QString paraAscii(const QString &text);

// Whether text contains query with accents and case ignored ("acucar" finds
// "AÇÚCAR CRISTAL"). Allocation-free: the product lists filter on every keystroke.
bool containsIgnoringAccents(const QString &text, const QString &query);

// Removes every occurrence of each pattern, in list order.
QString replaceAllList(const QString &text, const QStringList &patterns);

// 11 digits -> 000.000.000-00, 14 digits -> 00.000.000/0000-00, anything else unchanged.
QString formatCpfCnpj(const QString &text);

// Blocks of four characters separated by single blanks (access keys).
QString wordWrap(const QString &text);

// Compacts an XML text: no line breaks/tabs, no white space between tags, ">-<" -> "><".
QString toXmlString(const QString &text);

QString truncate(const QString &text, int n);
// Throws std::out_of_range for the empty text.
QString capitalize(const QString &text);
QString concat(const QString &text, const QString &other, bool space = false);
QString concatIf(const QString &text, const QString &other, bool condition, bool space = false);

// Colour code without / with its "#".
QString hexToString(const QString &text);
QString toStringHex(const QString &text);

// pt_BR number text to double ("1.234,56" -> 1234.56). Throws FormatException.
double convertToDouble(const QString &text);

// Zero-width spaces around every character so that elision may cut anywhere.
QString useCorrectEllipsis(const QString &text);

// ARGB colour as "#RRGGBB" (upper case).
QString toColorHex(quint32 argb);

}  // namespace ext

/*
 * Rounds numbers and writes them in Brazilian form, with "." between thousands and "," before
 * decimals. Money, percentages and quantities all pass through fixedPtBr, which rounds with
 * toRound, groups the digits and reports the sign apart, so that each caller can place it.
 * Counting decimals works instead on the shortest text that reads back as the same double.
 */
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/quantidade_extensions.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace ext {

double toRound(double x, int decimals) {
    // The powers every sum of a sale asks for, as pow gives them (exactly).
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Negative decimals round left of the point through pow: toRound(1234, -2) gives 1200.
    const double factor = decimals >= 0 && decimals < int(std::size(kPotencias)) ? kPotencias[decimals] : std::pow(10.0, decimals);
    const double product = x * factor;
    if (!std::isfinite(product)) throw std::domain_error("toRound: non-finite value");
    // std::round sends halves away from zero: with 0 decimals, 2.5 gives 3 and -2.5 gives -3.
    return std::round(product) / factor;
}

double evenRound(double x) {
    if (std::isnan(x)) return 0.0;
    // Eight decimals absorb the error of the product (1.005 * 100 -> 100.5).
    const double p = QString::number(x * 100.0, 'f', 8).toDouble();
    const double f = std::floor(p);
    const double d = p - f;
    // An exact half goes to the even cent: 1.005 gives 100.5 and stays at 1.00, while 1.015 gives
    // 101.5 and goes up to 1.02. The narrow band stands in for an equality test on doubles.
    if (d > 0.49999999 && d < 0.50000001) {
        const bool even = std::fmod(f, 2.0) == 0.0;
        return (even ? f : f + 1.0) / 100.0;
    }
    return std::round(p) / 100.0;
}

double truncateFractionalDigits(double x, int n) {
    const double factor = std::pow(10.0, n);
    // Cuts towards zero on both sides: with two digits, 1.239 gives 1.23 and -1.239 gives -1.23.
    return std::trunc(x * factor) / factor;
}

namespace {

// Shortest round-trip text of a double in the way the rest of the system writes
// numbers: "2.0", "0.125", "1e-7", "1.5e+21".
QString shortestText(double x) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double a = std::fabs(x);
    if (a == 0.0 || (a >= 1e-6 && a < 1e21)) {
        QString s = QString::number(x, 'f', QLocale::FloatingPointShortest);
        // A whole number prints without a point, so ".0" is added: 2 becomes "2.0".
        if (!s.contains(u'.')) s += QStringLiteral(".0");
        return s;
    }
    QString s = QString::number(x, 'e', QLocale::FloatingPointShortest);  // 1.5e+21, 1e-07
    const qsizetype e = s.indexOf(u'e');
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    const QChar sign = exponent.at(0);
    // Qt pads the exponent to two digits; the zeros go, but the last digit stays: "1e-07" becomes
    // "1e-7".
    exponent = exponent.mid(1);
    while (exponent.size() > 1 && exponent.startsWith(u'0')) exponent.remove(0, 1);
    return mantissa + u'e' + sign + exponent;
}

// Groups the integer digits of an unsigned fixed text with "." and uses "," for decimals.
QString groupPtBr(const QString &fixed) {
    const qsizetype point = fixed.indexOf(u'.');
    const QString intPart = point < 0 ? fixed : fixed.left(point);
    QString out;
    out.reserve(fixed.size() + fixed.size() / 3 + 1);
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever a multiple of three digits remains: in "1234567" before the 2 and
        // the 5, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out.append(u'.');
        out.append(intPart.at(i));
    }
    if (point >= 0) {
        out.append(u',');
        out.append(QStringView(fixed).mid(point + 1));
    }
    return out;
}

// Sign and grouped digits of x with exactly that many decimals, rounded like money.
QString fixedPtBr(double x, int decimals, bool *negative) {
    if (decimals < 0) decimals = 0;
    double r = x;
    const double product = x * std::pow(10.0, decimals);
    // toRound throws on a non-finite product, so such a value is formatted unrounded instead.
    if (std::isfinite(product)) r = toRound(x, decimals);
    // The digits are unsigned; the sign leaves through `negative`, because money puts it before
    // "R$". With two decimals, -0.004 gives "0,00" and no sign.
    QString fixed = QString::number(std::fabs(r), 'f', decimals);
    // A value that rounds to zero has no sign.
    *negative = r < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return groupPtBr(fixed);
}

}  // namespace

int getQtdDecimals(double x) {
    static const QRegularExpression trailingZero(QStringLiteral("([.]*0)(?!.*\\d)"));
    QString s = shortestText(x);
    // Removes the final zero with its point, so "2.0" becomes "2" and counts 0 decimals, while
    // "0.125" is untouched and counts 3.
    s.replace(trailingZero, QString());
    const qsizetype point = s.indexOf(u'.');
    return point < 0 ? 0 : int(s.size() - point - 1);
}

QString moneyWithoutSymbol(double x) {
    bool negative = false;
    const QString digits = fixedPtBr(x, 2, &negative);
    return negative ? u'-' + digits : digits;
}

QString money(double x) {
    bool negative = false;
    const QString digits = fixedPtBr(x, 2, &negative);
    // The no-break space keeps symbol and amount on one line: -1234.5 reads "-R$ 1.234,50".
    return (negative ? QStringLiteral("-R$\u00A0") : QStringLiteral("R$\u00A0")) + digits;
}

QString numberFormat(double x, int decimals) {
    bool negative = false;
    const QString digits = fixedPtBr(x, decimals < 1 ? 0 : decimals, &negative);
    return negative ? u'-' + digits : digits;
}

QString percent(double x) { return numberFormat(x, 2) + u'%'; }

double quantidadeSemRuido(double qtd, int casasUnidade) {
    // Never rounds to fewer than kCasasQuantidade places, even for a unit with fewer; non-finite
    // values return unchanged, as toRound would throw.
    return std::isfinite(qtd) ? toRound(qtd, std::max(kCasasQuantidade, casasUnidade)) : qtd;
}

// Those of its decimal value: 10.349999999999994 in KG of 3 places is 3.
int casasDecimaisEstoque(double qtd, int casasUnidade) {
    // The unit's places are the minimum and kCasasQuantidade the ceiling, which wins when the unit
    // asks for more.
    return std::min(kCasasQuantidade, std::max(getQtdDecimals(quantidadeSemRuido(qtd)), casasUnidade));
}

QString quantidadeComUnidade(double qtd, int casas, const QString &unidade) {
    return numberFormat(qtd, casas) + u' ' + unidade;
}

QString formatted(double x) {
    bool negative = false;
    // Starts from three decimals and strips closing zeros: 1234.5 goes from "1.234,500" to
    // "1.234,5". The loop stops at the comma, so 100 keeps its own zeros.
    QString digits = fixedPtBr(x, 3, &negative);
    while (digits.endsWith(u'0') && digits.contains(u',')) digits.chop(1);
    if (digits.endsWith(u',')) digits.chop(1);
    return negative ? u'-' + digits : digits;
}

}  // namespace ext

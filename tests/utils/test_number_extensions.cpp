/*
 * Pins down the number helpers with tables of inputs and results: rounding half away from zero,
 * rounding half to even, truncation, quantities freed of binary noise, and Brazilian number and
 * money texts. The two roundings treat ties and NaN differently, so one can't stand in for the
 * other. Doubles are compared without tolerance, so a helper must return the very double that the
 * decimal literal denotes.
 */
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/quantidade_extensions.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace ext;

TEST(NumberExtensions, ToRoundUsesThePlainFloatingPointProduct) {
    struct Case {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {1.005, 2, 1.0},     // 100.49999999999999
        {1.015, 2, 1.01},    // 101.49999999999999
        {0.125, 2, 0.13},    // exact half, away from zero
        {1.045, 2, 1.05},    // 104.5
        {-1.235, 2, -1.24},  // -123.50000000000001
        {-0.125, 2, -0.13},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {2.675, 2, 2.68},
        {1.23456, 3, 1.235},
        {10.0, 2, 10.0},
        {0.0, 2, 0.0},
        {1234.5678, 1, 1234.6},
    };
    for (const auto &c : cases) EXPECT_EQ(toRound(c.x, c.decimals), c.expected) << c.x << " / " << c.decimals;
    EXPECT_THROW(toRound(std::numeric_limits<double>::infinity(), 2), std::domain_error);
    EXPECT_THROW(toRound(std::nan(""), 2), std::domain_error);
    // The input is finite, but times 100 it passes the largest double, about 1.8e308, and becomes
    // infinite.
    EXPECT_THROW(toRound(1e307, 2), std::domain_error);
}

TEST(NumberExtensions, EvenRoundTiesToEven) {
    struct Case {
        double x, expected;
    } cases[] = {
        {1.005, 1.0}, {1.015, 1.02}, {2.675, 2.68}, {0.125, 0.12}, {10.4449, 10.44},
        {-1.005, -1.0}, {-1.015, -1.02}, {1.006, 1.01}, {0.135, 0.14}, {3.0, 3.0},
    };
    // A tie goes to the even cent: 0.125 to 0.12, 0.135 to 0.14. 1.015 gives 1.02 here but 1.01
    // from toRound, because the decimal tie counts even though the floating-point product falls
    // just short of it.
    for (const auto &c : cases) EXPECT_EQ(evenRound(c.x), c.expected) << c.x;
    EXPECT_EQ(evenRound(std::nan("")), 0.0);
}

TEST(NumberExtensions, TruncateAndDecimals) {
    EXPECT_EQ(truncateFractionalDigits(2.789, 2), 2.78);
    // Cutting goes towards zero, so a negative value does not drop to -2.79.
    EXPECT_EQ(truncateFractionalDigits(-2.789, 2), -2.78);
    EXPECT_EQ(truncateFractionalDigits(0.999, 2), 0.99);
    struct Case {
        double x;
        int decimals;
    } cases[] = {{2.5, 1}, {2.0, 0}, {0.125, 3}, {10.0, 0}, {100.25, 2}, {0.1, 1}, {1234.5678, 4}, {-3.75, 2}, {0.0, 0}};
    for (const auto &c : cases) EXPECT_EQ(getQtdDecimals(c.x), c.decimals) << c.x;
}

// A quantity's binary noise goes, its digits stay; the stock's decimals are
// those of its decimal value.
TEST(NumberExtensions, QuantitiesAsTheirDecimalValue) {
    const struct {
        double x;
        int casasUnidade;
        double valor;
        int casasEstoque;
    } casos[] = {
        {-60 + 70.35, 3, 10.35, 3},  // 10.349999999999994
        {10.35 + 60, 3, 70.35, 3},
        {0.1 + 0.2, 0, 0.3, 1},
        {12.5, 3, 12.5, 3},
        {0.1235, 0, 0.1235, 4},
        {0.123456, 6, 0.123456, 4},  // a unit of an early release: its digits kept, shown at 4
        {99999999.9999 + 0.0001, 4, 100000000, 4},
        {999999999999.0 - 60, 0, 999999999939.0, 0},
        {-2.5, 0, -2.5, 1},
    };
    for (const auto &c : casos) {
        // Seventeen significant digits tell any two doubles apart, so a failure shows the noise
        // that a shorter text would hide.
        SCOPED_TRACE(QString::number(c.x, 'g', 17).toStdString());
        EXPECT_EQ(quantidadeSemRuido(c.x, c.casasUnidade), c.valor);
        // The rows follow the larger of the unit's decimals and the value's own, with 4 as the
        // ceiling: 12.5 with 3 stays at 3, 0.1235 with 0 goes to 4, 0.123456 with 6 stops at 4.
        EXPECT_EQ(casasDecimaisEstoque(c.x, c.casasUnidade), c.casasEstoque);
    }
    EXPECT_TRUE(std::isinf(quantidadeSemRuido(INFINITY)));
}

TEST(NumberExtensions, PtBrTexts) {
    // A no-break space stands between symbol and amount; a plain space would look the same and
    // fail the comparison.
    const QString nb = QStringLiteral("\u00A0");
    struct Case {
        double x;
        QString money, plain;
    } cases[] = {
        {1234.5, "R$" + nb + "1.234,50", "1.234,50"},
        {-5, "-R$" + nb + "5,00", "-5,00"},
        {0, "R$" + nb + "0,00", "0,00"},
        {0.125, "R$" + nb + "0,13", "0,13"},
        {1234567.891, "R$" + nb + "1.234.567,89", "1.234.567,89"},
        {999.999, "R$" + nb + "1.000,00", "1.000,00"},
        {-0.001, "R$" + nb + "0,00", "0,00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(money(c.x), c.money) << c.x;
        EXPECT_EQ(moneyWithoutSymbol(c.x), c.plain) << c.x;
    }
    EXPECT_EQ(numberFormat(1234.5, 3), "1.234,500");
    EXPECT_EQ(numberFormat(1234.5, 0), "1.235");
    EXPECT_EQ(numberFormat(1234.4, -1), "1.234");
    EXPECT_EQ(numberFormat(-1234567.5, 1), "-1.234.567,5");
    EXPECT_EQ(percent(12.5), "12,50%");
    EXPECT_EQ(percent(0), "0,00%");
    EXPECT_EQ(percent(100), "100,00%");
    // At most three decimals are shown and trailing zeros are dropped, so 3.0 reads "3".
    EXPECT_EQ(formatted(1234.5678), "1.234,568");
    EXPECT_EQ(formatted(3.0), "3");
    EXPECT_EQ(formatted(100), "100");
    EXPECT_EQ(formatted(0.5), "0,5");
    EXPECT_EQ(formatted(999999999999.0), "999.999.999.999");
    EXPECT_EQ(formatted(-2.25), "-2,25");
}

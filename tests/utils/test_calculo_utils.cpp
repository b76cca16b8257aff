#include "app/shared/utils/calculo_utils.h"

#include <gtest/gtest.h>

namespace {
const QDateTime kDue(QDate(2024, 3, 5), QTime(0, 0));
}

TEST(CalculoUtils, FineAfterTheGraceDays) {
    EXPECT_EQ(CalculoUtils::calcularValorMulta(100, 2, kDue, kDue.addDays(45), 5), 2.0);
    EXPECT_EQ(CalculoUtils::calcularValorMulta(100, 2, kDue, kDue.addDays(5), 5), 0.0);        // equal to the limit
    EXPECT_EQ(CalculoUtils::calcularValorMulta(100, 2, kDue, kDue.addDays(5).addSecs(1), 5), 2.0);
    EXPECT_EQ(CalculoUtils::calcularValorMulta(100, 2, kDue, kDue, 0), 0.0);
    EXPECT_EQ(CalculoUtils::calcularValorMulta(100, 2, kDue, kDue.addDays(-3), 0), 0.0);
    EXPECT_EQ(CalculoUtils::calcularValorMulta(33.33, 2.5, kDue, kDue.addDays(1), 0), 0.83);  // 0.83325
}

TEST(CalculoUtils, InterestInWholeDaysFromTheDueDate) {
    // 45 days late, grace of 5 days, 2 % a month.
    EXPECT_EQ(CalculoUtils::calcularValorJuros(true, 100, 2, kDue, kDue.addDays(45), 5), 3.0);
    EXPECT_EQ(CalculoUtils::calcularValorJuros(false, 100, 2, kDue, kDue.addDays(45), 5), 3.01);
    EXPECT_EQ(CalculoUtils::calcularValorJuros(true, 100, 2, kDue, kDue.addDays(5), 5), 0.0);
    // Just past the limit: counted from the due date, so 5 whole days.
    EXPECT_EQ(CalculoUtils::calcularValorJuros(true, 300, 3, kDue, kDue.addDays(5).addSecs(1), 5), 1.5);
    // Partial days are cut: 10 days and 23 hours count 10.
    EXPECT_EQ(CalculoUtils::calcularValorJuros(true, 300, 3, kDue, kDue.addDays(10).addSecs(23 * 3600), 0), 3.0);
    EXPECT_EQ(CalculoUtils::calcularValorJuros(false, 100, 2, kDue, kDue, 0), 0.0);
}

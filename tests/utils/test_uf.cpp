/*
 * Checks the table of Brazilian states, its lookup by abbreviation and the comparisons of a state
 * with text, a number or another state. Lookup ignores case and returns an empty optional for
 * unknown, empty or null text.
 */
#include "app/shared/utils/uf.h"

#include "tests/utils/qstring_printer.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(UF, ListInAbbreviationOrderWithIbgeCodes) {
    const QList<UF> values = UF::values();
    ASSERT_EQ(values.size(), 27);
    // Strictly less, so this proves both the order and that no abbreviation repeats.
    for (int i = 1; i < values.size(); ++i) EXPECT_LT(values[i - 1].sigla(), values[i].sigla());
    EXPECT_EQ(values.first().toString(), "Acre (AC)");
    EXPECT_EQ(values.last().codigo(), 17);
    // A set drops duplicates, so 27 entries mean that every code is different.
    QSet<int> codes;
    for (const UF &uf : values) codes.insert(uf.codigo());
    EXPECT_EQ(codes.size(), 27);
    const UF df = *UF::getBySigla("DF");
    EXPECT_EQ(df.codigo(), 53);
    EXPECT_EQ(df.nome(), "Distrito Federal");
}

TEST(UF, GetBySigla) {
    EXPECT_EQ(UF::getBySigla("sp")->codigo(), 35);
    EXPECT_EQ(UF::getBySigla("Sp")->toString(), QString::fromUtf8("São Paulo (SP)"));
    EXPECT_FALSE(UF::getBySigla("XX").has_value());
    EXPECT_FALSE(UF::getBySigla("").has_value());
    EXPECT_FALSE(UF::getBySigla(QString()).has_value());
}

TEST(UF, EqualityByAbbreviationNameOrCode) {
    const UF sp = *UF::getBySigla("SP");
    EXPECT_TRUE(sp == "SP");
    EXPECT_TRUE(sp == "sp");
    EXPECT_TRUE(sp == 35);
    // Names match without regard to case or accents, but only in full: "São" alone fails below.
    EXPECT_TRUE(sp == "SAO PAULO");
    EXPECT_TRUE(sp == QString::fromUtf8("são paulo"));
    EXPECT_FALSE(sp == QString::fromUtf8("São"));
    EXPECT_FALSE(sp == 3);
    EXPECT_FALSE(sp == QString());
    EXPECT_TRUE(sp == *UF::getBySigla("sp"));
    EXPECT_FALSE(sp == *UF::getBySigla("RJ"));

    const UF df = *UF::getBySigla("DF");
    EXPECT_TRUE(df == "df");
    EXPECT_TRUE(df == "Distrito Federal");
    // A two-letter text is only ever an abbreviation.
    for (const UF &uf : UF::values()) {
        EXPECT_FALSE(uf == "ZZ");
        // Fails if any state other than AC equals "Ac".
        EXPECT_FALSE(uf == "Ac" && uf.sigla() != "AC");
    }
}

/*
 * Checks the barcode helpers: GTIN check digits, the conversion of EAN-13 codes to tab numbers,
 * and the codes printed by label scales. Validation answers false for malformed text, while
 * calculating a digit or reading a scale label throws. The tab conversion does neither and hands
 * back text it does not recognise unchanged.
 */
#include "app/shared/extensions/format_exception.h"
#include "app/shared/utils/product_codes.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

TEST(ProductCodes, GtinCheckDigitForEveryLength) {
    const char *valid[] = {"96385074", "036000291452", "7891000315507", "10012345678919", "1000000000030"};
    for (const char *code : valid) {
        const QString gtin(code);
        EXPECT_TRUE(GTINUtils::isValid(gtin)) << code;
        // Changing any one digit breaks it.
        for (int i = 0; i < gtin.size(); ++i) {
            QString changed = gtin;
            // Adds one to the digit, with 9 wrapping to 0. Digits weigh 3 or 1, so the sum moves
            // by 1 or 3 modulo 10 and can never land on a valid total again.
            changed[i] = QChar(u'0' + (gtin.at(i).unicode() - u'0' + 1) % 10);
            EXPECT_FALSE(GTINUtils::isValid(changed)) << code << " digit " << i;
        }
    }
    // The weighted sum is 1 + 3×3 = 10, so the digit must wrap to 0 instead of becoming 10.
    EXPECT_EQ(GTINUtils::calcDV("100000000003"), 0);
    // Weights alternate 3, 1 from the right, giving a sum of 91, and 100 - 91 = 9.
    EXPECT_EQ(GTINUtils::calcDV("1001234567891"), 9);  // GTIN-14 without its digit
    EXPECT_FALSE(GTINUtils::isValid("789100031550A"));
    EXPECT_FALSE(GTINUtils::isValid("78910003155O7"));
    EXPECT_FALSE(GTINUtils::isValid(QString()));
    EXPECT_FALSE(GTINUtils::isValid("789100031550"));  // 12 digits, wrong digit for a GTIN-12
    EXPECT_FALSE(GTINUtils::isValid("123456789"));
    EXPECT_FALSE(GTINUtils::isValid(""));
}

TEST(ProductCodes, CalcDvOfAWrongLength) {
    try {
        GTINUtils::calcDV("1234567890");
        FAIL() << "no error";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O valor informado não tem um tamanho correto para um GTIN.\n"
                                                 "Informe o valor sem o DV.\n"
                                                 "Valor informado: \"1234567890\"."));
    }
    // Seven characters is a right length for a GTIN-8 without its digit, so the failure comes from
    // the letter and has another exception type.
    EXPECT_THROW(GTINUtils::calcDV("12345a7"), FormatException);
}

TEST(ProductCodes, Ean13AndTabNumbers) {
    EXPECT_TRUE(BarcodeUtils::isValidEAN13("7891000315507"));
    EXPECT_FALSE(BarcodeUtils::isValidEAN13("7891000315508"));
    EXPECT_FALSE(BarcodeUtils::isValidEAN13("789100031550"));
    EXPECT_FALSE(BarcodeUtils::isValidEAN13("789100031550a"));
    struct Case {
        const char *text;
        bool hash;
        const char *number;
    } cases[] = {
        {"2000000000053", false, "5"},
        {"2000000000053", true, "#5"},
        {"2000000000054", false, "2000000000054"},  // wrong check digit: unchanged
        {"3000000001233", true, "#123"},
        {"7891000315507", false, "7891000315507"},
        {"0000000000000", false, "0"},
        {"12", false, "12"},
    };
    // For 3000000001233 the first and check digits drop out and 00000000123 becomes 123, with # in
    // front on request. All zeros still leave one 0, and a valid product code starting with 7
    // stays whole.
    for (const auto &c : cases) EXPECT_EQ(BarcodeUtils::converterEAN13ToNumeroComanda(c.text, c.hash), c.number) << c.text;
}

TEST(ProductCodes, LabelScaleCode) {
    // The label splits as 2, 000123, 01500 and 2: product 123, then a weight or price of 1500. A
    // product code of zero is refused below.
    EXPECT_EQ(TratarCodigoBalancaEtiquetadoraUtils::getCodigoProdutoBalancaEtiquetadora("2000123015002"), 123);
    EXPECT_EQ(TratarCodigoBalancaEtiquetadoraUtils::getPesoOuValor("2000123015002"), 1500.0);
    EXPECT_EQ(TratarCodigoBalancaEtiquetadoraUtils::getPesoOuValor("2000123012347"), 1234.0);
    EXPECT_THROW(TratarCodigoBalancaEtiquetadoraUtils::getCodigoProdutoBalancaEtiquetadora("2000000015002"),
                 FormatException);
    try {
        TratarCodigoBalancaEtiquetadoraUtils::getPesoOuValor("20001230A5002");
        FAIL() << "no error";
    } catch (const FormatException &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Falha ao converter o valor do peso/valor: '0A500' não é um número válido."));
    }
}

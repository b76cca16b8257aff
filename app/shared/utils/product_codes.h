#pragma once

#include <QString>

// GS1 check digit of product barcodes (GTIN-8, -12, -13, -14).
class GTINUtils {
public:
    static bool isValid(const QString &gtin);
    // Check digit of a code without it. Throws AppException for a wrong length,
    // FormatException for a character that is not a digit.
    static int calcDV(const QString &codeWithoutDv);
};

// EAN-13 checks and tab / table card numbers.
class BarcodeUtils {
public:
    static bool isValidEAN13(const QString &text);
    // A valid EAN-13 starting with "2" or "3" gives the number of its eleven middle
    // digits, any other valid one its thirteen digits, without leading zeros; an
    // invalid text is answered unchanged. hash puts "#" in front.
    static QString converterEAN13ToNumeroComanda(const QString &text, bool hash);
};

// EAN-13 of a label-printing scale: "2", product code (6), weight or price (5), check digit.
class TratarCodigoBalancaEtiquetadoraUtils {
public:
    // Throws FormatException when the six digits are all zeros or not a number.
    static int getCodigoProdutoBalancaEtiquetadora(const QString &code);
    // Throws FormatException when the digits are not a number.
    static double getPesoOuValor(const QString &code);
};

#pragma once

#include <QString>

// The sign of the stock on hand.
enum class EnumMensuracaoEstoquePAFNFCe { positivo, negativo };

inline QString codigoMensuracaoEstoque(EnumMensuracaoEstoquePAFNFCe m) {
    return m == EnumMensuracaoEstoquePAFNFCe::positivo ? QStringLiteral("+") : QStringLiteral("-");
}

#pragma once

#include <QString>

// Rounding and pt_BR texts of real numbers. Money is a double everywhere and is
// rounded with toRound wherever it is stored, split or printed.
namespace ext {

// x * 10^decimals rounded half away from zero on the plain floating-point product,
// divided back: 1.005 -> 1.0, 1.015 -> 1.01, 0.125 -> 0.13, -1.235 -> -1.24.
// Every stored total relies on exactly this behaviour. Throws std::domain_error
// when the product is not finite.
double toRound(double x, int decimals);

// Cents with ties to even after absorbing the product's floating-point error:
// 1.005 -> 1.0, 1.015 -> 1.02, 0.125 -> 0.12. NaN gives 0.
double evenRound(double x);

// Cut toward zero to n decimals (2.789 -> 2.78, -2.789 -> -2.78).
double truncateFractionalDigits(double x, int n);

// Decimal places of the shortest text of x (2.5 -> 1, 2.0 -> 0, 0.125 -> 3).
int getQtdDecimals(double x);

// "R$ 1.234,50" (no-break space), "-R$ 5,00".
QString money(double x);
// "1.234,50".
QString moneyWithoutSymbol(double x);
// Grouped with exactly that many decimals ("1.234,500"); none when decimals < 1.
QString numberFormat(double x, int decimals);
// x as a percentage: 12.5 -> "12,50%".
QString percent(double x);
// Grouped with at most three decimals: 1234.5678 -> "1.234,568", 3.0 -> "3".
QString formatted(double x);

// Decimal places of a stock quantity in a unit of `casasUnidade` places: the
// larger of the unit's and those the quantity shows, at most 4 (12.5 in KG of
// 3 places -> 3; 0.12345 in UN -> 4).
int casasDecimaisEstoque(double qtd, int casasUnidade);
// A quantity followed by its unit, with exactly `casas` decimals (the stock
// decimal places of its product): "12,500 KG", "-72,500 KG", "1.200 UN".
// Every screen that shows a product's quantity shows it this way.
QString quantidadeComUnidade(double qtd, int casas, const QString &unidade);

}  // namespace ext

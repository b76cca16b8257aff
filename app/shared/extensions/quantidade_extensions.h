#pragma once

// Quantities of stock as their decimal values.
namespace ext {

// No stock shows more decimals than this, and every quantity the screens
// take in a unit of today's (0 to 4 places) has at most as many.
inline constexpr int kCasasQuantidade = 4;

// A quantity of a unit of `casasUnidade` places as its decimal value, kept at
// kCasasQuantidade decimals or the unit's, if more (a unit of an early
// release): the binary noise of a sum goes (-60 + 70.35 is
// 10.349999999999994, this gives 10.35) and no digit it holds does. Not
// finite: unchanged.
double quantidadeSemRuido(double qtd, int casasUnidade = 0);

}  // namespace ext

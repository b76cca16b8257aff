#pragma once

#include <QString>

// One-letter indicators of the register lines; each has a single value here.

// Discounts and additions are amounts in reais ("V").
enum class EnumIndicadorTipoAcrescimoDescontoPAFNFCe { valor };
inline QString codigoIndicador(EnumIndicadorTipoAcrescimoDescontoPAFNFCe) { return QStringLiteral("V"); }

// Prices are rounded ("A").
enum class EnumIndicadorArredondamentoTruncamentoPAFNFCe { A };
inline QString codigoIndicador(EnumIndicadorArredondamentoTruncamentoPAFNFCe) { return QStringLiteral("A"); }

// Goods are produced by another party ("T").
enum class EnumIndicadorProducaoPropriaTerceiroPAFNFCe { T };
inline QString codigoIndicador(EnumIndicadorProducaoPropriaTerceiroPAFNFCe) { return QStringLiteral("T"); }

#pragma once

#include <QString>

namespace tessaly {

// True for a GTIN-8, -12, -13 or -14 whose check digit is right and which is
// not a restricted-circulation number (shop-internal codes, weighing-scale
// labels: prefixes 02, 04 and 2x of GTIN-13, 0 and 2 of GTIN-8). Only such a
// number may stand in cEAN / cEANTrib.
bool isGtinValido(const QString &digits);

}  // namespace tessaly

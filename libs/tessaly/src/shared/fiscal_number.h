#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// A decimal as the layout writes it: point separator, no grouping, exactly
// `decimals` digits, rounded to the nearest (halfway away from zero).
QString decimalText(double value, int decimals);
std::optional<QString> decimalText(const std::optional<double> &value, int decimals);

// A text of the layout read as a number: point separator, blanks around
// allowed; absent, empty or unreadable text gives 0.
double numberOrZero(const std::optional<QString> &text);

}  // namespace tessaly

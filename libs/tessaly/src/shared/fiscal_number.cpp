/*
 * Converts between doubles and the layout's decimal text; an absent value stays absent when
 * written and counts as zero when read.
 */
#include "libs/tessaly/src/shared/fiscal_number.h"

#include "app/shared/extensions/number_extensions.h"

namespace tessaly {

QString decimalText(double value, int decimals) {
    double rounded = ext::toRound(value, decimals);
    // Negative zero compares equal to 0, so -0.001 at two decimals is replaced by plain zero.
    if (rounded == 0) rounded = 0;  // never "-0.00"
    return QString::number(rounded, 'f', decimals);
}

std::optional<QString> decimalText(const std::optional<double> &value, int decimals) {
    if (!value) return std::nullopt;
    return decimalText(*value, decimals);
}

double numberOrZero(const std::optional<QString> &text) {
    if (!text) return 0;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);  // QString::toDouble is C-locale: point only
    return ok ? v : 0;
}

}  // namespace tessaly

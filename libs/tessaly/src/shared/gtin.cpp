#include "libs/tessaly/src/shared/gtin.h"

#include "app/shared/utils/product_codes.h"

namespace tessaly {

bool isGtinValido(const QString &d) {
    const int n = d.size();
    if (n != 8 && n != 12 && n != 13 && n != 14) return false;
    for (QChar c : d)
        if (c < u'0' || c > u'9') return false;
    if (!GTINUtils::isValid(d)) return false;
    if (n == 8) return d[0] != u'0' && d[0] != u'2';
    // The GTIN-13 body: a GTIN-12 gains a leading zero, a GTIN-14 loses its indicator digit.
    const QString body = n == 12 ? u'0' + d : n == 14 ? d.mid(1) : d;
    if (body.startsWith(u'2') || body.startsWith(QLatin1String("02")) || body.startsWith(QLatin1String("04"))) return false;
    // Only zeros: no real number.
    return body.count(u'0') != body.size();
}

}  // namespace tessaly

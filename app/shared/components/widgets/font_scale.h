#pragma once

#include <QFont>

// The font grown by a factor, whether it is sized in points or pixels.
inline QFont fonteEscalada(QFont f, double fator, int weight = -1) {
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * fator);
    else if (f.pixelSize() > 0) f.setPixelSize(int(f.pixelSize() * fator + 0.5));
    if (weight > 0) f.setWeight(QFont::Weight(weight));
    return f;
}

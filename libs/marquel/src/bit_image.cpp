/*
 * Turns a picture into printer commands, one 24-dot band after another. codificar builds the image
 * command once, with the width from intLowHigh, and repeats it before each band's column data.
 */
#include "libs/marquel/src/bit_image.h"

#include <stdexcept>

namespace bit_image {

QByteArray intLowHigh(int value) {
    if (value < 0 || value > 8388608) throw std::invalid_argument("Number too large. Can only output up to 8388608 in 2 bytes");
    QByteArray out;
    // 576 is 0x0240, so it goes out as 0x40, 0x02.
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
    return out;
}

QByteArray codificar(const QImage &source, const IImpressoraConfig &config) {
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width(), height = picture.height();
    // Height rounded up to whole bands, plus one band when already whole.
    const int bands = (24 + height - height % 24) / 24;
    QByteArray header = config.comandoImagem + config.densidadeImagem + intLowHigh(width);

    QByteArray out;
    out.reserve(bands * (header.size() + 3 * width + 6));
    for (int band = 0; band < bands; ++band) {
        // ESC 3 sets the line spacing to 16 units for this band's feed; ESC 2 at the end restores
        // the default.
        out.append("\x1B\x33\x10", 3);
        out.append(header);
        for (int x = 0; x < width; ++x) {
            for (int byte = 0; byte < 3; ++byte) {
                unsigned char packed = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = band * 24 + byte * 8 + bit;
                    // Rows below the picture leave their bits at 0, which pads the last band with
                    // blank dots.
                    if (y >= height) continue;
                    const QRgb p = reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
                    // Luminance of the inverted pixel laid over black.
                    const int lum = (299 * (255 - qRed(p)) + 587 * (255 - qGreen(p)) + 114 * (255 - qBlue(p))) / 1000;
                    // Opaque grey 127 inverts to 128 and prints; grey 128 gives 127 and does not.
                    // Black with alpha 100 yields 100, also blank.
                    if (lum * qAlpha(p) / 255 > 127) packed |= static_cast<unsigned char>(0x80 >> bit);
                }
                out.append(static_cast<char>(packed));
            }
        }
        if (config.avancoLinhaImagem) out.append(config.comandoAvancoLinha);
        out.append("\x1B\x32", 2);
    }
    return out;
}

}  // namespace bit_image

/*
 * Encodes the text as UTF-8 with libqrencode, draws one pixel per module and enlarges the result
 * with hard edges.
 */
#include "app/shared/components/widgets/qr_code_image.h"

#include <QImage>

#include <qrencode.h>

QPixmap qrCodePixmap(const QString &text, int side) {
    QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return QPixmap();
    const int n = code->width, quiet = 2;
    // A code of 21 modules makes an image of 25 pixels a side. In this format 1 is white and 0
    // black, so only dark modules, marked by the lowest bit of their byte, are drawn.
    QImage image(n + 2 * quiet, n + 2 * quiet, QImage::Format_Mono);
    image.fill(1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (code->data[y * n + x] & 1) image.setPixel(x + quiet, y + quiet, 0);
    QRcode_free(code);
    return QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
}

#include "libs/marquel/src/comprovante_qr_code.h"

#include "libs/marquel/src/bit_image.h"
#include "libs/marquel/src/comprovante_texto.h"

#include <QPainter>

ComprovanteQrCode::ComprovanteQrCode(QString texto, int colunas, const IImpressoraConfig &config)
    : texto_(std::move(texto)), colunas_(colunas), config_(config) {}

QImage ComprovanteQrCode::imagem() const {
    const QImage qr = comprovante_texto::pintarQrCode(texto_, 200);
    if (qr.isNull()) return {};
    const int largura = int(comprovante_texto::larguraPapel(colunas_) * 4.99);
    // Built in memory: two receipts printing at once never share a picture.
    QImage canvas(largura, 220, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(largura - 200, 0, qr);
    return canvas;
}

QByteArray ComprovanteQrCode::builder() const {
    const QImage canvas = imagem();
    return canvas.isNull() ? QByteArray() : bit_image::codificar(canvas, config_);
}

#pragma once

#include "libs/marquel/src/impressora_config.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A QR code (200 dots) at the right of a paper-wide band, as ESC/POS bit images.
class ComprovanteQrCode {
public:
    ComprovanteQrCode(QString texto, int colunas, const IImpressoraConfig &config);

    // The paper-wide transparent canvas holding the code; null when the text
    // cannot be encoded.
    QImage imagem() const;
    QByteArray builder() const;

private:
    QString texto_;
    int colunas_;
    const IImpressoraConfig &config_;
};

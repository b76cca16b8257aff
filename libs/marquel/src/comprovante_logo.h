#pragma once

#include "libs/marquel/src/impressora_config.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A logo with its caption beside it, as ESC/POS bit images.
class ComprovanteLogo {
public:
    ComprovanteLogo(QImage logo, QString legenda, int colunas, const IImpressoraConfig &config);

    // The logo and the caption side by side on white.
    QImage combinada() const;
    QByteArray builder() const;

private:
    QImage logo_;
    QString legenda_;
    int colunas_;
    const IImpressoraConfig &config_;
};

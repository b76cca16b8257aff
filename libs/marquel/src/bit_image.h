#pragma once

#include "libs/marquel/src/impressora_config.h"

#include <QByteArray>
#include <QImage>

namespace bit_image {

// Two bytes, low first; refuses what two bytes cannot hold.
QByteArray intLowHigh(int value);

// The picture as ESC/POS 24-dot column bit images: bands 24 dots high from
// the top, each printed column one band-high strip of 3 bytes (top dot in the
// most significant bit). Dark pixels print; transparent ones do not. A
// picture whose height is a multiple of 24 gets one blank band more.
QByteArray codificar(const QImage &picture, const IImpressoraConfig &config);

}  // namespace bit_image

#pragma once

#include <QPixmap>
#include <QString>

// The QR code of a text (level M, quiet zone of 2 modules), scaled to side
// pixels without smoothing; an empty pixmap when the text cannot be encoded.
QPixmap qrCodePixmap(const QString &text, int side);

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The few pictograms the kit draws, painted on the fly so that they take any
// size and colour.
enum class AppIcon {
    checkCircle, check, warning, warningRounded, error, info, infoOutline, pending, printerOff,
    search, close, add, remove, deleteIcon, expandMore, chevronRight, share, qrCode, paste, empty,
};

namespace app_icons {
QPixmap pixmap(AppIcon icon, int size, const QColor &color);
QIcon icon(AppIcon icon, const QColor &color, int size = 24);
}  // namespace app_icons

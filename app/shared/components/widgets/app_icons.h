#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The few pictograms the kit draws, painted on the fly so that they take any
// size and colour.
enum class AppIcon {
    checkCircle, check, warning, warningRounded, error, info, infoOutline, pending, printerOff,
    search, close, add, remove, deleteIcon, expandMore, chevronRight, share, qrCode, paste, empty,
    visibility, visibilityOff, creditCard,
};

namespace app_icons {
QPixmap pixmap(AppIcon icon, int size, const QColor &color);
QIcon icon(AppIcon icon, const QColor &color, int size = 24);
// Any icon at that size, painted in one colour (its shape kept by its alpha).
QPixmap tinted(const QIcon &icon, int size, const QColor &color);
}  // namespace app_icons

#pragma once

#include <QColor>
#include <QPixmap>

// The small line icons of the listing cards, drawn here so that they look the
// same on every platform.
enum class IconeListagem { calendario, pessoa, nota, dinheiro, recibo, filtro, info, copiar };

QPixmap pixmapIconeListagem(IconeListagem icone, int tamanho, const QColor &cor = QColor(0x75, 0x75, 0x75));

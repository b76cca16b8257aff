#pragma once

#include <QColor>
#include <QPixmap>

// The small icons of the listing cards (glyphs of the icon font).
enum class IconeListagem { calendario, pessoa, nota, dinheiro, recibo, filtro, info, copiar };

QPixmap pixmapIconeListagem(IconeListagem icone, int tamanho, const QColor &cor = QColor(0x75, 0x75, 0x75));

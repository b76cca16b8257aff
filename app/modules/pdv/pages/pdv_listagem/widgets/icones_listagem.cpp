/*
 * Draws a listing icon as a pixmap: the switch picks a glyph for the enum value and app_icons
 * renders it at the caller's size and colour.
 */
#include "app/modules/pdv/pages/pdv_listagem/widgets/icones_listagem.h"

#include "app/shared/components/widgets/app_icons.h"

QPixmap pixmapIconeListagem(IconeListagem icone, int tamanho, const QColor &cor) {
    // Starting from the info glyph means a value outside the enum still draws something.
    AppIcon glifo = AppIcon::infoOutline;
    switch (icone) {
    case IconeListagem::calendario: glifo = AppIcon::calendar; break;
    case IconeListagem::pessoa: glifo = AppIcon::person; break;
    case IconeListagem::nota: glifo = AppIcon::description; break;
    case IconeListagem::dinheiro: glifo = AppIcon::payments; break;
    case IconeListagem::recibo: glifo = AppIcon::receipt; break;
    case IconeListagem::filtro: glifo = AppIcon::filterList; break;
    case IconeListagem::info: glifo = AppIcon::infoOutline; break;
    case IconeListagem::copiar: glifo = AppIcon::copy; break;
    }
    return app_icons::pixmap(glifo, tamanho, cor);
}

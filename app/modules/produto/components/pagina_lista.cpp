/*
 * Closes a given page by handing it to modular navigation.
 */
#include "app/modules/produto/components/pagina_lista.h"

#include "platform/modular/modular.h"

void fecharSeNoTopo(QWidget *page) {
    modular::Modular::popPage(page);
}

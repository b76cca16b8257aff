#include "app/modules/produto/components/pagina_lista.h"

#include "platform/modular/modular.h"

void fecharSeNoTopo(QWidget *page) {
    if (modular::Navigator *nav = modular::Modular::navigator(); nav && nav->currentPage() == page) nav->pop();
}

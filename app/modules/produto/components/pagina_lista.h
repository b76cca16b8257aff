#pragma once

// The product screens use the shared register list page and page builder.
#include "app/shared/components/list/pagina_lista_cadastro.h"
#include "app/shared/routing/pagina_com_controlador.h"

using PaginaLista = PaginaListaCadastro;

template <class Controller, class Build>
QWidget *comControlador(Build build) {
    return paginaComControlador<Controller>(std::move(build));
}

// Closes `page` when it is the page on top (a form after its save or delete).
void fecharSeNoTopo(QWidget *page);

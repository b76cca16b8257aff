#pragma once

#include "app/modules/cliente/pages/cliente_busca/cliente_busca_controller.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"

#include <QWidget>

// "Clientes": the customer list; in choosing mode a tapped customer closes
// the page answering its ClienteDto.
class ClienteBuscaPage : public PaginaListaCadastro {
public:
    ClienteBuscaPage(std::shared_ptr<ClienteBuscaController> controller, bool modoSelecao, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
    // A round badge with the first character of the name (register rows).
    static QIcon inicial(const QString &nome);
};

#pragma once

#include "app/modules/cliente/pages/cliente_busca/cliente_busca_controller.h"
#include "app/shared/components/list/default_list.h"

#include <QWidget>

// "Clientes": the customer list; in choosing mode a tapped customer closes
// the page answering its ClienteDto.
class ClienteBuscaPage : public QWidget {
    Q_OBJECT
public:
    ClienteBuscaPage(std::shared_ptr<ClienteBuscaController> controller, bool modoSelecao, QWidget *parent = nullptr);
    DefaultList *lista() const { return lista_; }
    static DefaultListItem item(const RecordPtr &record);

private:
    std::shared_ptr<ClienteBuscaController> controller_;
    DefaultList *lista_;
};

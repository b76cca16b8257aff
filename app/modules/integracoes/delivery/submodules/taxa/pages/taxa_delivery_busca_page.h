#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/controllers/taxa_delivery_busca_controller.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"

// "Taxas de entrega": name and amount of each fee. In choosing mode a tapped
// fee closes the page answering its TaxaDeliveryDto (the counter's fee choice).
class TaxaDeliveryBuscaPage : public PaginaListaCadastro {
    Q_OBJECT
public:
    // podeAdicionar: the add button (nobody logged in, or an administrator).
    TaxaDeliveryBuscaPage(std::shared_ptr<TaxaDeliveryBuscaController> controller, bool modoSelecao, bool podeAdicionar,
                          QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
};

#pragma once

#include "app/modules/administrativo/config_taxa_servico/controllers/config_taxa_servico_busca_controller.h"
#include "app/shared/components/list/default_list.h"

#include <QWidget>

// "Taxas de serviço": the fee list; in picking mode a tapped fee closes the
// page answering the TaxaServicoDto.
class ConfigTaxaServicoBuscaPage : public QWidget {
    Q_OBJECT
public:
    // The add button only for an operator who may administer.
    ConfigTaxaServicoBuscaPage(std::shared_ptr<ConfigTaxaServicoBuscaController> controller, bool modoSelecao,
                               bool operadorAdmin, QWidget *parent = nullptr);
    static DefaultListItem item(const RecordPtr &record);
    DefaultList *lista() const { return lista_; }

private:
    std::shared_ptr<ConfigTaxaServicoBuscaController> controller_;
    DefaultList *lista_;
};

#pragma once

#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <functional>

// The fee list: every live fee in name order; a saved fee goes to the end
// until the list is read again.
class ConfigTaxaServicoBuscaController : public IDefaultListController {
public:
    explicit ConfigTaxaServicoBuscaController(std::shared_ptr<ITaxaServicoService> service) : service_(std::move(service)) {}

    // The navigation the module supplies: the edit page with a fee, or a new one.
    std::function<void(const TaxaServicoDto &)> abrirTaxa;
    std::function<void()> abrirNova;

    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &) override {}
    void onTap(const RecordPtr &record) override;
    void addItem() override {
        if (abrirNova) abrirNova();
    }

private:
    std::shared_ptr<ITaxaServicoService> service_;
};

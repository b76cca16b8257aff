#pragma once

#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <functional>

// The printing-point list: every live point by name (accents and case ignored).
class PontoImpressaoConfigBuscaController : public IDefaultListController {
public:
    explicit PontoImpressaoConfigBuscaController(std::shared_ptr<IPontoImpressaoConfigService> service)
        : service_(std::move(service)) {}

    // The navigation the module supplies: the edit page with a point, or a new one.
    std::function<void(const PontoImpressaoConfigDto &)> abrirPonto;
    std::function<void()> abrirNovo;

    // Runs on the list's worker: reads and sorts there.
    Records fetch() override;
    // Every word of the search in the name, the address or the port.
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    void onTap(const RecordPtr &record) override;
    void addItem() override {
        if (abrirNovo) abrirNovo();
    }

private:
    std::shared_ptr<IPontoImpressaoConfigService> service_;
};

#pragma once

#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_service.h"
#include "app/modules/dashboard/dashboard_controller.h"

#include <QProperty>

#include <memory>

class AppController;

// Whether the notice of missing NFC-e settings is shown to a company with a
// CNPJ that has not closed it on this terminal.
class AvisoConfigNFCePendenteController {
public:
    AvisoConfigNFCePendenteController(std::shared_ptr<IConfiguracoesPendentesNFeService> service,
                                      std::shared_ptr<AppController> app)
        : service_(std::move(service)), app_(std::move(app)) {}
    AvisoConfigNFCePendenteController(const AvisoConfigNFCePendenteController &) = delete;
    AvisoConfigNFCePendenteController &operator=(const AvisoConfigNFCePendenteController &) = delete;

    QProperty<bool> exibir{false};
    QProperty<bool> loading{false};

    void load(DashboardConcluido concluido = {});
    // Hides the notice at once, then stores the choice (hide_config_nota_fiscal).
    void hide();
    QString toString() const;

private:
    std::shared_ptr<IConfiguracoesPendentesNFeService> service_;
    std::shared_ptr<AppController> app_;
};

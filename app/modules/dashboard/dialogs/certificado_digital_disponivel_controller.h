#pragma once

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"

#include <memory>

class AppController;

// Replaces the stored certificate with the newest one the account service keeps.
class CertificadoDigitalDisponivelController {
public:
    CertificadoDigitalDisponivelController(std::shared_ptr<AppController> app, std::shared_ptr<INfeConfigService> nfeConfig,
                                           std::shared_ptr<ICertificadoDigitalApiService> api)
        : app_(std::move(app)), nfeConfig_(std::move(nfeConfig)), api_(std::move(api)) {}

    // Blocking (network). Fails with a clear message, storing nothing, when
    // there is nothing to update, so that no success is reported for it.
    void atualizarCertificadoDigitalFromApi();

private:
    std::shared_ptr<AppController> app_;
    std::shared_ptr<INfeConfigService> nfeConfig_;
    std::shared_ptr<ICertificadoDigitalApiService> api_;
};

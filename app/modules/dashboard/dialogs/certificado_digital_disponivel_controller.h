#pragma once

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"

#include "libs/ostrel/src/certificate.h"

#include <functional>
#include <memory>

class AppController;

// Replaces the stored certificate with the newest one the account service keeps.
class CertificadoDigitalDisponivelController {
public:
    // `abrir` opens a PKCS#12 file with its password (default: the certificate plug-in).
    CertificadoDigitalDisponivelController(std::shared_ptr<AppController> app, std::shared_ptr<INfeConfigService> nfeConfig,
                                           std::shared_ptr<ICertificadoDigitalApiService> api,
                                           std::function<ostrel::Certificate(const QByteArray &, const QString &)> abrir = {})
        : app_(std::move(app)), nfeConfig_(std::move(nfeConfig)), api_(std::move(api)), abrir_(std::move(abrir)) {}

    // Blocking (network). Fails with a clear message, storing nothing, when
    // there is nothing to update, so that no success is reported for it.
    void atualizarCertificadoDigitalFromApi();

private:
    std::shared_ptr<AppController> app_;
    std::shared_ptr<INfeConfigService> nfeConfig_;
    std::shared_ptr<ICertificadoDigitalApiService> api_;
    std::function<ostrel::Certificate(const QByteArray &, const QString &)> abrir_;
};

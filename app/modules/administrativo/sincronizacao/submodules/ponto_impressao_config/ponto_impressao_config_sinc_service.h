#pragma once

#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_contract.h"

class IPontoImpressaoConfigSincService : public ICadastroSincService<PontoImpressaoConfigDto> {
public:
    // Asks the cloud base to unlink the point's kitchen display (no
    // connectivity check first; any error reaches the caller).
    virtual void desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) = 0;
};

// Resource "PontoImpressaoConfig" of the central cloud base.
class PontoImpressaoConfigSincService
    : public BaseSincService<PontoImpressaoConfigDto, PontoImpressaoConfigContract, PontoImpressaoConfigRepositoryLocal,
                             IPontoImpressaoConfigSincService> {
public:
    explicit PontoImpressaoConfigSincService(
        std::shared_ptr<PontoImpressaoConfigRepositoryLocal> repository = std::make_shared<PontoImpressaoConfigRepositoryLocal>())
        : BaseSincService(std::move(repository)) {}
    static QString resource() { return QStringLiteral("PontoImpressaoConfig"); }
    QString endPoint() const override { return resource(); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações do ponto de impressão"); }
    void desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) override;
};

#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_contract.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"

// A pulled iFood link moves the iFood poller to the terminal it names. It
// never brings a token pair over this terminal's own: iFood renews the pair
// here with a local write only, so the cloud copy may hold a pair that iFood
// no longer accepts. The pair of a later link made on another terminal is
// taken from the cloud once iFood refuses this terminal's (daNuvem).
class ConfiguracaoIFoodSincService : public BaseSincService<ConfiguracaoIFoodDto, ConfiguracaoIFoodContract,
                                                            ConfiguracaoIFoodRepositoryLocal, IConfiguracaoIFoodSincService> {
public:
    explicit ConfiguracaoIFoodSincService(
        std::shared_ptr<ConfiguracaoIFoodRepositoryLocal> r = std::make_shared<ConfiguracaoIFoodRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("ConfiguracoesIFood"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações do IFood"); }
    void antesDeSalvar(ConfiguracaoIFoodDto &pulled) override;
    void guardarDaNuvem(ConfiguracaoIFoodDto &pulled, const QString &operacao) override;
    void depoisDeSalvar(const ConfiguracaoIFoodDto &config) override;
    std::optional<ConfiguracaoIFoodDto> daNuvem(const QString &id) override { return getById(id).dto; }
};

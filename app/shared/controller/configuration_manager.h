#pragma once

#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/fiscal/services/i_configuracao_fiscal_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"

#include <memory>
#include <optional>

// Reads the single-row settings records of the terminal. Keeps nothing: each
// call is one fresh read, so a change saved by a settings screen is seen by
// the next call. Database errors reach the caller unchanged. A service that
// is missing answers none.
class ConfigurationManager {
public:
    struct Servicos {
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IConfiguracaoIFoodService> configuracaoIFood;
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<INfeConfigService> nfeConfig;
        std::shared_ptr<IConfiguracaoFiscalService> configFiscal;
        std::shared_ptr<IBaseCentralizadaService> baseCentralizada;
    };

    explicit ConfigurationManager(Servicos servicos) : s_(std::move(servicos)) {}

    std::optional<DadosEmpresaDto> dadosEmpresa() const { return s_.dadosEmpresa ? s_.dadosEmpresa->getFirst() : std::nullopt; }
    std::optional<AppConfigDto> appConfig() const { return s_.appConfig ? s_.appConfig->getFirst() : std::nullopt; }
    std::optional<NfeConfigDto> nfeConfig() const { return s_.nfeConfig ? s_.nfeConfig->getFirst() : std::nullopt; }
    std::optional<ConfiguracaoFiscalDto> configFiscal() const {
        return s_.configFiscal ? s_.configFiscal->getFirst() : std::nullopt;
    }
    std::optional<ConfiguracaoIFoodDto> configuracaoIFood() const {
        return s_.configuracaoIFood ? s_.configuracaoIFood->getFirst() : std::nullopt;
    }
    std::optional<BaseCentralizadaDto> baseCentralizada() const {
        return s_.baseCentralizada ? s_.baseCentralizada->getFirst() : std::nullopt;
    }

    const Servicos &servicos() const { return s_; }

private:
    Servicos s_;
};

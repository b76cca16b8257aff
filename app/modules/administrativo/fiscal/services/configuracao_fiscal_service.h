#pragma once

#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

class IConfiguracaoFiscalService {
public:
    virtual ~IConfiguracaoFiscalService() = default;
    virtual std::optional<ConfiguracaoFiscalDto> getFirst() const = 0;
    virtual ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto record) = 0;
};

// The tax defaults, cloud first while sync is on ("configuracoesfiscais").
class ConfiguracaoFiscalService : public CadastroSincService<ConfiguracaoFiscalDto, ConfiguracaoFiscalRepositoryLocal>,
                                  public IConfiguracaoFiscalService {
public:
    using CadastroSincService::CadastroSincService;
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return BaseService::getFirst(); }
    ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
};

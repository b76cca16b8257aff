/*
 * Offers the generic synchronised service for the tax defaults through IConfiguracaoFiscalService.
 */
#pragma once

#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/fiscal/services/i_configuracao_fiscal_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// The tax defaults, cloud first while sync is on ("configuracoesfiscais").
class ConfiguracaoFiscalService : public CadastroSincService<ConfiguracaoFiscalDto, ConfiguracaoFiscalRepositoryLocal>,
                                  public IConfiguracaoFiscalService {
public:
    using CadastroSincService::CadastroSincService;
    // Forwards to the service's own version to fulfil the interface; without the qualifier the
    // call would come back to this override. The same goes for saveOrUpdate.
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return BaseService::getFirst(); }
    ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
};

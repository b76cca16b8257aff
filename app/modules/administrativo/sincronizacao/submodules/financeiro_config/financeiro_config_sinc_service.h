/*
 * Binds the store credit settings, their contract and their local repository to the shared sync
 * engine, and names the endpoint and the description for it.
 */
#pragma once

#include "app/modules/administrativo/financeiro_config/services/financeiro_config_service.h"
#include "app/modules/administrativo/financeiro_config/repositories/financeiro_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/financeiro_config/financeiro_config_contract.h"

class FinanceiroConfigSincService : public BaseSincService<FinanceiroConfigDto, FinanceiroConfigContract, FinanceiroConfigRepositoryLocal, IFinanceiroConfigSincService> {
public:
    /* The default builds a new repository for each service; pass one in to share it with other
       code. */
    explicit FinanceiroConfigSincService(std::shared_ptr<FinanceiroConfigRepositoryLocal> r = std::make_shared<FinanceiroConfigRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("financeiroconfigs"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações financeiras"); }
};

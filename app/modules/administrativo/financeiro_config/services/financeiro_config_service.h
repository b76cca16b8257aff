#pragma once

#include "app/modules/administrativo/financeiro_config/repositories/financeiro_config_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "financeiroconfigs" of the central cloud base.
class IFinanceiroConfigSincService : public ICadastroSincService<FinanceiroConfigDto> {};

class IFinanceiroConfigService {
public:
    virtual ~IFinanceiroConfigService() = default;
    // The live row; fails when there is none (callers rely on one).
    virtual FinanceiroConfigDto get() const = 0;
    virtual FinanceiroConfigDto saveOrUpdate(FinanceiroConfigDto record) = 0;
    virtual void deleteRecord(FinanceiroConfigDto record) = 0;
};

class FinanceiroConfigService : public CadastroSincService<FinanceiroConfigDto, FinanceiroConfigRepositoryLocal>,
                                public IFinanceiroConfigService {
public:
    using CadastroSincService::CadastroSincService;
    FinanceiroConfigDto get() const override {
        auto r = getFirst();
        if (!r) throw AppException(QStringLiteral("Configuração financeira não encontrada."));
        return *r;
    }
    FinanceiroConfigDto saveOrUpdate(FinanceiroConfigDto record) override {
        // The local rule first, so a refused record never reaches the cloud.
        repository().validate(record);
        return CadastroSincService::saveOrUpdate(std::move(record));
    }
    void deleteRecord(FinanceiroConfigDto) override {
        throw AppException(QStringLiteral("Não é permitido deletar a configuração financeira."));
    }
};

#pragma once

#include "app/modules/administrativo/dfe_config/repositories/dfe_config_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "dfeconfig" of the central cloud base.
class IDfeConfigSincService : public ICadastroSincService<DfeConfigDto> {
public:
    // Every DF-e settings record of the company (the engine's getAll of the
    // resource answers wire records, hence a name of its own).
    virtual std::vector<DfeConfigDto> getConfigsDispositivos() = 0;
};

class IDfeConfigService {
public:
    virtual ~IDfeConfigService() = default;
    // The local record, created when missing.
    virtual DfeConfigDto getConfig() = 0;
    // The cloud's record stored locally, or a new one (sync on only).
    virtual DfeConfigDto getConfigCloud() = 0;
    // Cloud first while sync is on.
    virtual DfeConfigDto saveOrUpdate(DfeConfigDto record) = 0;
    // Local only: the DF-e query keeps the cursor in the transaction of the invoices it received.
    virtual DfeConfigDto saveOrUpdateInTransactionLocal(DfeConfigDto record, Transaction &txn) = 0;
};

class DfeConfigService : public CadastroSincService<DfeConfigDto, DfeConfigRepositoryLocal>, public IDfeConfigService {
public:
    DfeConfigService(std::shared_ptr<DfeConfigRepositoryLocal> repository, std::shared_ptr<IDfeConfigSincService> sinc = nullptr)
        : CadastroSincService(std::move(repository), sinc), dfeSinc_(std::move(sinc)) {}

    DfeConfigDto saveOrUpdate(DfeConfigDto record) override { return CadastroSincService::saveOrUpdate(std::move(record)); }
    DfeConfigDto getConfig() override {
        if (auto r = getFirst()) return *r;
        return saveOrUpdate(DfeConfigDto::novo());
    }
    DfeConfigDto getConfigCloud() override {
        if (!dfeSinc_) throw GravacaoNuvemIndisponivelException();
        const auto todos = dfeSinc_->getConfigsDispositivos();
        if (todos.empty()) return saveOrUpdate(DfeConfigDto::novo());
        DfeConfigDto r = todos.front();
        repository().update(r);
        return r;
    }
    DfeConfigDto saveOrUpdateInTransactionLocal(DfeConfigDto record, Transaction &txn) override {
        if (record.fields.id && repository().dataExists(record.fields.id, &txn)) {
            repository().updateInTransaction(record, txn);
        } else {
            record.fields.id = repository().saveInTransaction(record, txn);
        }
        return record;
    }

private:
    std::shared_ptr<IDfeConfigSincService> dfeSinc_;
};

#pragma once

#include "app/modules/administrativo/instituicao_financeira/repositories/instituicao_financeira_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "instituicaoFinanceira" of the central cloud base.
class IInstituicaoFinanceiraSincService : public ICadastroSincService<InstituicaoFinanceiraDto> {};

class IInstituicaoFinanceiraService {
public:
    virtual ~IInstituicaoFinanceiraService() = default;
    // Live institutions by name.
    virtual std::vector<InstituicaoFinanceiraDto> getAllInstituicoes() const = 0;
    virtual InstituicaoFinanceiraDto saveOrUpdateInTransaction(InstituicaoFinanceiraDto record, Transaction &txn) = 0;
    virtual InstituicaoFinanceiraDto saveOrUpdateCloud(InstituicaoFinanceiraDto record) = 0;
};

// Cloud first while sync is on; the fiscal settings write the list in their own transaction.
class InstituicaoFinanceiraService
    : public CadastroSincService<InstituicaoFinanceiraDto, InstituicaoFinanceiraRepositoryLocal>,
      public IInstituicaoFinanceiraService {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<InstituicaoFinanceiraDto> getAllInstituicoes() const override { return getAll(); }
    InstituicaoFinanceiraDto saveOrUpdateInTransaction(InstituicaoFinanceiraDto record, Transaction &txn) override {
        return CadastroSincService::saveOrUpdateInTransaction(std::move(record), txn);
    }
    InstituicaoFinanceiraDto saveOrUpdateCloud(InstituicaoFinanceiraDto record) override {
        return CadastroSincService::saveOrUpdateCloud(std::move(record));
    }
};

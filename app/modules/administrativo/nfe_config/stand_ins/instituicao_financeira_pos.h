#pragma once

// What the fiscal settings need of the company's financial institutions (the
// POS data of card payments): the institution register's record and store,
// and a narrow service the settings save through in their own transaction.
#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/administrativo/instituicao_financeira/stores/instituicao_financeira_store.h"

#include <memory>
#include <vector>

class Transaction;

using InstituicaoFinanceiraPosDto = InstituicaoFinanceiraDto;
using InstituicaoFinanceiraPosStore = InstituicaoFinanceiraStore;

class IInstituicaoFinanceiraPosService {
public:
    virtual ~IInstituicaoFinanceiraPosService() = default;
    virtual std::vector<InstituicaoFinanceiraPosDto> getAll() const = 0;
    virtual InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto record) = 0;
    virtual InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto record, Transaction &txn) = 0;
};

// Used where no institution register is bound: knows no institution.
class InstituicaoFinanceiraPosServiceVazio : public IInstituicaoFinanceiraPosService {
public:
    std::vector<InstituicaoFinanceiraPosDto> getAll() const override { return {}; }
    InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto r) override { return r; }
    InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto r, Transaction &) override { return r; }
};

// Over the institution register's service.
class InstituicaoFinanceiraPosService : public IInstituicaoFinanceiraPosService {
public:
    explicit InstituicaoFinanceiraPosService(std::shared_ptr<IInstituicaoFinanceiraService> service)
        : service_(std::move(service)) {}
    std::vector<InstituicaoFinanceiraPosDto> getAll() const override { return service_->getAllInstituicoes(); }
    InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto r) override {
        return service_->saveOrUpdateCloud(std::move(r));
    }
    InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto r, Transaction &txn) override {
        return service_->saveOrUpdateInTransaction(std::move(r), txn);
    }

private:
    std::shared_ptr<IInstituicaoFinanceiraService> service_;
};

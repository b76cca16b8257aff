/*
 * Puts the supplier register behind an abstract interface, so that a caller can depend on
 * IFornecedorService alone. FornecedorService takes listing, reading, saving and deleting from its
 * base class and forwards each interface method there; the lookup by CPF/CNPJ goes straight to the
 * repository.
 */
#pragma once

#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

class IFornecedorService {
public:
    virtual ~IFornecedorService() = default;
    virtual std::vector<FornecedorDto> getAll(SqlExecutor *txn = nullptr) const = 0;
    virtual std::optional<FornecedorDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual FornecedorDto saveOrUpdate(FornecedorDto record) = 0;
    virtual void deleteRecord(FornecedorDto record) = 0;
    virtual std::optional<FornecedorDto> getByCpfCnpj(const QString &cpfCnpj) const = 0;
};

// Suppliers are written to the cloud base first while sync is on (POST of a
// new one, PUT of a changed or deleted one).
class FornecedorService : public CadastroSincService<FornecedorDto, FornecedorRepositoryLocal>, public IFornecedorService {
public:
    using CadastroSincService::CadastroSincService;
    // The qualified name is what reaches the base class: a plain getAll(txn) would find this
    // override again and recurse without end. The same holds for the other forwarding methods.
    std::vector<FornecedorDto> getAll(SqlExecutor *txn = nullptr) const override { return BaseService::getAll(txn); }
    std::optional<FornecedorDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    FornecedorDto saveOrUpdate(FornecedorDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void deleteRecord(FornecedorDto record) override { BaseService::deleteRecord(std::move(record)); }
    // Asks the local repository directly, so this method itself makes no call to the cloud base.
    std::optional<FornecedorDto> getByCpfCnpj(const QString &cpfCnpj) const override {
        return repository().getByCpfCnpj(cpfCnpj);
    }
};

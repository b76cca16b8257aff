#pragma once

#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// The customer register as screens and other services reach it.
class IClienteService {
public:
    virtual ~IClienteService() = default;
    virtual std::vector<ClienteDto> getAll(SqlExecutor *txn = nullptr) const = 0;
    virtual std::optional<ClienteDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual ClienteDto saveOrUpdate(ClienteDto record) = 0;
    virtual void deleteRecord(ClienteDto record) = 0;
    // The first live customer, in name order, whose CPF or CNPJ is exactly the text.
    virtual std::optional<ClienteDto> getByCpfCnpj(const QString &cpfCnpj) const = 0;
    virtual std::vector<ClienteDto> getByTelefone(const QString &telefone) const = 0;
    // The CPF or CNPJ typed for a sale's note: kept on an unregistered
    // customer, stored on a registered one (whose sale snapshot is renewed).
    virtual std::shared_ptr<VendaClienteStore> atualizarCnpjCpfCliente(const QString &cpfCnpj,
                                                                       std::shared_ptr<VendaClienteStore> clienteVenda) = 0;
};

// Customers are written to the cloud base first while sync is on; only the
// customer's own key and times are taken from the cloud's answer.
class ClienteService : public CadastroSincService<ClienteDto, ClienteRepositoryLocal>, public IClienteService {
public:
    using CadastroSincService::CadastroSincService;

    std::vector<ClienteDto> getAll(SqlExecutor *txn = nullptr) const override { return BaseService::getAll(txn); }
    std::optional<ClienteDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    // An address written here needs its city (only the cloud may hold one without).
    ClienteDto saveOrUpdate(ClienteDto record) override;
    void deleteRecord(ClienteDto record) override { BaseService::deleteRecord(std::move(record)); }

    std::optional<ClienteDto> getByCpfCnpj(const QString &cpfCnpj) const override;
    std::vector<ClienteDto> getByTelefone(const QString &telefone) const override {
        return repository().getByTelefone(telefone);
    }
    std::shared_ptr<VendaClienteStore> atualizarCnpjCpfCliente(const QString &cpfCnpj,
                                                               std::shared_ptr<VendaClienteStore> clienteVenda) override;

protected:
    ClienteDto onPostBaseCentralizada(ClienteDto record) override;
    ClienteDto onPutBaseCentralizada(ClienteDto record) override;
    // Travels as one PUT carrying the customer's and its addresses' deletion time.
    ClienteDto onDeleteBaseCentralizada(ClienteDto record) override;
};

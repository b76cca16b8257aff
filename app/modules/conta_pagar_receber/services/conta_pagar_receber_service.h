#pragma once

#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/repositories/base_service.h"

#include <functional>

class IContaPagarReceberService {
public:
    virtual ~IContaPagarReceberService() = default;
    // Open receivables of a customer and/or of a sale, by due date.
    virtual std::vector<ContaPagarReceberDto> get(const std::optional<QString> &idCliente = std::nullopt,
                                                  const std::optional<QString> &idVenda = std::nullopt,
                                                  SqlExecutor *txn = nullptr) const = 0;
    virtual std::vector<ContaPagarReceberDto> gerarContasReceberVenda(const VendaDto &venda, SqlExecutor *txn = nullptr) const = 0;
    virtual void desfazerContasPagarReceberVenda(const VendaDto &venda, Transaction &txn) = 0;
    // Refuses instalments of unfinished sales or deliveries (first refusal wins).
    virtual void validarContasPagarReceberSelecionadas(const std::vector<ContaPagarReceberDto> &contas) const = 0;
};

// Store-credit receivables of sales. Rows travel to the cloud by the change
// queue of the sale, never cloud-first.
class ContaPagarReceberService : public BaseService<ContaPagarReceberDto, ContaPagarReceberRepositoryLocal>,
                                 public IContaPagarReceberService {
public:
    // The sales of the given ids in their summary form (type, delivery status,
    // finalisation time), from the sale repository.
    using BuscaVendas = std::function<std::vector<VendaDto>(const QStringList &ids)>;

    ContaPagarReceberService(std::shared_ptr<ContaPagarReceberRepositoryLocal> repository, BuscaVendas vendas)
        : BaseService(std::move(repository)), vendas_(std::move(vendas)) {}

    std::vector<ContaPagarReceberDto> get(const std::optional<QString> &idCliente = std::nullopt,
                                          const std::optional<QString> &idVenda = std::nullopt,
                                          SqlExecutor *txn = nullptr) const override {
        return repository().getAllContas(idVenda, txn, idCliente);
    }
    // One new, unsaved receivable per store-credit line, numbered by due date;
    // none while the sale has any live receivable, received or not, so a sale
    // saved again never owes twice.
    std::vector<ContaPagarReceberDto> gerarContasReceberVenda(const VendaDto &venda, SqlExecutor *txn = nullptr) const override;
    void desfazerContasPagarReceberVenda(const VendaDto &venda, Transaction &txn) override;
    void validarContasPagarReceberSelecionadas(const std::vector<ContaPagarReceberDto> &contas) const override;

protected:
    bool sincronizaNaNuvem() const override { return false; }

private:
    BuscaVendas vendas_;
};

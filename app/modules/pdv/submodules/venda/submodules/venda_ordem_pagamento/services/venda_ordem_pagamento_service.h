#pragma once

#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"

#include <memory>

class IVendaOrdemPagamentoService {
public:
    virtual ~IVendaOrdemPagamentoService() = default;
    // Blocking (network): the order as the service has it now.
    virtual OrdemPagamentoDto buscarOrdensPagamentoApi(int idOrdemPagamento) = 0;
    // Blocking (network): cancels the order on the service; nothing local changes.
    virtual void removerOrdemPagamentoApi(int idOrdemPagamento) = 0;
    virtual bool ordemPagamentoPendenteByIdVenda(const QString &idVenda) const = 0;
};

class VendaOrdemPagamentoService : public IVendaOrdemPagamentoService {
public:
    VendaOrdemPagamentoService(std::shared_ptr<IVendaOrdemPagamentoRepositoryLocal> repository,
                               std::shared_ptr<IOrdemPagamentoApiService> api)
        : repository_(std::move(repository)), api_(std::move(api)) {}

    OrdemPagamentoDto buscarOrdensPagamentoApi(int id) override { return api_->getById(id); }
    void removerOrdemPagamentoApi(int id) override { api_->cancelarOrdemPagamento(id); }
    bool ordemPagamentoPendenteByIdVenda(const QString &idVenda) const override {
        return repository_->ordemPagamentoPendenteByIdVenda(idVenda);
    }

private:
    std::shared_ptr<IVendaOrdemPagamentoRepositoryLocal> repository_;
    std::shared_ptr<IOrdemPagamentoApiService> api_;
};

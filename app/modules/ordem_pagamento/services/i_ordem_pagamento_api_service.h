#pragma once

#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_dto.h"

// The payment-order service. Blocking: call off the UI thread.
class IOrdemPagamentoApiService {
public:
    virtual ~IOrdemPagamentoApiService() = default;
    // The order as the service stored it (with its number).
    virtual OrdemPagamentoDto enviarOrdemPagamento(const OrdemPagamentoDto &ordem) = 0;
    virtual OrdemPagamentoDto getById(int id) = 0;
    virtual void cancelarOrdemPagamento(int id) = 0;
};

class OrdemPagamentoApiService : public IOrdemPagamentoApiService {
public:
    OrdemPagamentoDto enviarOrdemPagamento(const OrdemPagamentoDto &ordem) override;
    OrdemPagamentoDto getById(int id) override;
    void cancelarOrdemPagamento(int id) override;
};

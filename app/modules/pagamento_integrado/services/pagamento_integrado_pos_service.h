/*
 * Joins the generic record service with the interface used for linked POS apps. Each operation
 * forwards to the base implementation, and the only behavior set here is that records stay off the
 * cloud.
 */
#pragma once

#include "app/modules/pagamento_integrado/repositories/pagamento_integrado_pos_repository_local.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/shared/repositories/base_service.h"

// Linked apps belong to this device only: never written to the cloud.
class PagamentoIntegradoPOSService : public BaseService<PagamentoIntegradoPOSDto, PagamentoIntegradoPOSRepositoryLocal>,
                                     public IPagamentoIntegradoPOSService {
public:
    explicit PagamentoIntegradoPOSService(std::shared_ptr<PagamentoIntegradoPOSRepositoryLocal> repository =
                                              std::make_shared<PagamentoIntegradoPOSRepositoryLocal>())
        : BaseService(std::move(repository)) {}

    // The interface's pure virtual functions need overrides in this class; naming the base in each
    // call keeps the override from calling itself.
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return BaseService::getAll(); }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    void deleteRecord(PagamentoIntegradoPOSDto record) override { BaseService::deleteRecord(std::move(record)); }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

/*
 * Offers this device's settings by joining the generic record service with the interface the rest
 * of the app uses. Reads and saves are forwarded to the base, and only the choice of name has
 * logic of its own.
 */
#pragma once

#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/pagamento_integrado/repositories/pagamento_integrado_config_repository_local.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "app/shared/repositories/base_service.h"

#include <functional>

// This device's settings towards the POS apps; local only.
class PagamentoIntegradoConfigService
    : public BaseService<PagamentoIntegradoConfigDto, PagamentoIntegradoConfigRepositoryLocal>,
      public IPagamentoIntegradoConfigService {
public:
    // `nomeComputador` answers the operating system's name for this computer.
    explicit PagamentoIntegradoConfigService(
        std::shared_ptr<PagamentoIntegradoConfigRepositoryLocal> repository =
            std::make_shared<PagamentoIntegradoConfigRepositoryLocal>(),
        std::shared_ptr<IDispositivoClienteService> dispositivos = nullptr,
        std::function<QString()> nomeComputador = {});

    // The qualified call matters: a plain getFirst() would call this override again without end.
    std::optional<PagamentoIntegradoConfigDto> getFirst() const override { return BaseService::getFirst(); }
    PagamentoIntegradoConfigDto saveOrUpdate(PagamentoIntegradoConfigDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    QString getNomeDispositivo(const BaseCentralizadaDto &baseCentralizada) const override;

protected:
    bool sincronizaNaNuvem() const override { return false; }

private:
    // May be null, as by default; the name lookup then skips the device list.
    std::shared_ptr<IDispositivoClienteService> dispositivos_;
    // Never empty after construction: the constructor replaces an empty function with the host
    // name lookup.
    std::function<QString()> nomeComputador_;
};

#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_config_dto.h"

#include <optional>

class IPagamentoIntegradoConfigService {
public:
    virtual ~IPagamentoIntegradoConfigService() = default;
    // This device's settings, or none while never created.
    virtual std::optional<PagamentoIntegradoConfigDto> getFirst() const = 0;
    virtual PagamentoIntegradoConfigDto saveOrUpdate(PagamentoIntegradoConfigDto record) = 0;
    // The name this device goes by, given the current cloud-sync state.
    virtual QString getNomeDispositivo(const BaseCentralizadaDto &baseCentralizada) const = 0;
};

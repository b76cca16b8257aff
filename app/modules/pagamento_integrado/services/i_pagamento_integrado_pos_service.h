/*
 * Lets callers list, save and remove linked POS apps without knowing the repository; records are
 * passed by value, leaving the caller's copy untouched.
 */
#pragma once

#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"

#include <optional>
#include <vector>

class IPagamentoIntegradoPOSService {
public:
    virtual ~IPagamentoIntegradoPOSService() = default;
    // Live linked apps.
    virtual std::vector<PagamentoIntegradoPOSDto> getAll() const = 0;
    virtual PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto record) = 0;
    virtual void deleteRecord(PagamentoIntegradoPOSDto record) = 0;
};

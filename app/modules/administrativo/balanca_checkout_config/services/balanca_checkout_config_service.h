/*
 * Exposes reading and saving of the checkout scale settings behind a small interface, with the
 * work done by the generic base service over the local repository. Cloud synchronization is
 * answered with false.
 */
#pragma once

#include "app/modules/administrativo/balanca_checkout_config/repositories/balanca_checkout_config_repository_local.h"
#include "app/shared/repositories/base_service.h"

#include <optional>

class IBalancaCheckoutConfigService {
public:
    virtual ~IBalancaCheckoutConfigService() = default;
    // The result is empty when there is no record, so callers need a default of their own.
    virtual std::optional<BalancaCheckoutConfigDto> getFirst() const = 0;
    virtual BalancaCheckoutConfigDto saveOrUpdate(BalancaCheckoutConfigDto record) = 0;
};

// Local only: the scale hangs on this terminal.
class BalancaCheckoutConfigService : public BaseService<BalancaCheckoutConfigDto, BalancaCheckoutConfigRepositoryLocal>,
                                     public IBalancaCheckoutConfigService {
public:
    using BaseService::BaseService;
    // The BaseService qualifier is required: an unqualified call would resolve to this override
    // and recurse without end. The same holds for saveOrUpdate below.
    std::optional<BalancaCheckoutConfigDto> getFirst() const override { return BaseService::getFirst(); }
    BalancaCheckoutConfigDto saveOrUpdate(BalancaCheckoutConfigDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

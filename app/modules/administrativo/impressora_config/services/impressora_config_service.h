/*
 * Offers the printer settings behind IImpressoraConfigService, with reading and saving done by the
 * shared BaseService over the local repository, and declines cloud synchronisation.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/repositories/impressora_config_repository_local.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/shared/repositories/base_service.h"

// Local only: each terminal keeps its own printer.
class ImpressoraConfigService : public BaseService<ImpressoraConfigDto, ImpressoraConfigRepositoryLocal>,
                                public IImpressoraConfigService {
public:
    using BaseService::BaseService;
    // The forwarding is needed: a method inherited from BaseService does not implement the pure
    // virtual of the same name in the other base.
    std::optional<ImpressoraConfigDto> getFirst() const override { return BaseService::getFirst(); }
    // Takes the record by value, so it can be moved on without a further copy.
    ImpressoraConfigDto saveOrUpdate(ImpressoraConfigDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

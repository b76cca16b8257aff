#pragma once

#include "app/modules/administrativo/config_comprovantes/repositories/config_comprovantes_repository_local.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/shared/repositories/base_service.h"

// Local only: each terminal chooses its own receipts.
class ConfigComprovantesService : public BaseService<ConfigComprovantesDto, ConfigComprovantesRepositoryLocal>,
                                  public IConfigComprovantesService {
public:
    using BaseService::BaseService;
    // The first live row, or new defaults (never stored here).
    ConfigComprovantesDto getConfig() const override;
    std::optional<ConfigComprovantesDto> getFirst() const override { return BaseService::getFirst(); }
    ConfigComprovantesDto saveOrUpdate(ConfigComprovantesDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

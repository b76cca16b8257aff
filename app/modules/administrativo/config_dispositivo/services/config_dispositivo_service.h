/*
 * Puts the generic base service behind the narrow interface the controller uses. Reads and saves
 * are forwarded to the base, and one override answers no to cloud synchronisation.
 */
#pragma once

#include "app/modules/administrativo/config_dispositivo/repositories/config_dispositivo_repository.h"
#include "app/modules/administrativo/config_dispositivo/services/i_config_dispositivo_service.h"
#include "app/shared/repositories/base_service.h"

// Local only: these settings never travel to the cloud.
class ConfigDispositivoService : public BaseService<ConfigDispositivoDto, ConfigDispositivoRepository>,
                                 public IConfigDispositivoService {
public:
    explicit ConfigDispositivoService(std::shared_ptr<ConfigDispositivoRepository> repository =
                                          std::make_shared<ConfigDispositivoRepository>())
        : BaseService(std::move(repository)) {}

    // The BaseService:: qualifier is needed here and in saveOrUpdate: an unqualified call would
    // find this override again and recurse without end.
    std::optional<ConfigDispositivoDto> getFirst() const override { return BaseService::getFirst(); }
    ConfigDispositivoDto saveOrUpdate(ConfigDispositivoDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

#pragma once

#include "app/modules/administrativo/config_dispositivo/dtos/config_dispositivo_dto.h"

#include <optional>

class IConfigDispositivoService {
public:
    virtual ~IConfigDispositivoService() = default;
    // The device settings row, or none after the local tables were cleared.
    virtual std::optional<ConfigDispositivoDto> getFirst() const = 0;
    virtual ConfigDispositivoDto saveOrUpdate(ConfigDispositivoDto record) = 0;
};

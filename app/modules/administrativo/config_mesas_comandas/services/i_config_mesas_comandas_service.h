#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"

#include <optional>

class IConfigMesasComandasService {
public:
    virtual ~IConfigMesasComandasService() = default;
    // The settings record, or none while never saved.
    virtual std::optional<ConfigMesasComandasDto> getFirst() const = 0;
};

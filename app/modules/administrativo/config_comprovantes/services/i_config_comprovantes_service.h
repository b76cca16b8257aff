#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"

class IConfigComprovantesService {
public:
    virtual ~IConfigComprovantesService() = default;
    // The stored settings, or the defaults when none were saved.
    virtual ConfigComprovantesDto getConfig() const = 0;
};

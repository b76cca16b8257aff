#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"

#include <optional>

// What the fiscal settings need of the global application state: the held
// copy of the settings and the opened certificate.
class INfeConfigAppState {
public:
    virtual ~INfeConfigAppState() = default;
    virtual std::optional<NfeConfigDto> nfeConfigDto() const = 0;
    virtual void setNfeConfigDto(const std::optional<NfeConfigDto> &config) = 0;
    // Opens the held settings' certificate again and keeps it for signing.
    virtual void atualizarInstanciaCertificadoDigital() = 0;
};

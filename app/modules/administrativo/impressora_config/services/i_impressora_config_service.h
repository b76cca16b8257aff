#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"

#include <optional>

class IImpressoraConfigService {
public:
    virtual ~IImpressoraConfigService() = default;
    // The printer settings, or none while never saved.
    virtual std::optional<ImpressoraConfigDto> getFirst() const = 0;
    // Inserts a record never stored, updates otherwise; answers the stored record.
    virtual ImpressoraConfigDto saveOrUpdate(ImpressoraConfigDto record) = 0;
};

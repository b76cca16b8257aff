#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// The online-catalogue and digital-menu settings, as far as other screens read
// them. The settings screens own the full record.
struct ConfiguracaoCatalogoDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<bool> habilitado;             // online catalogue enabled
    std::optional<bool> menuDigitalHabilitado;  // digital menu enabled

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

class IConfiguracaoCatalogoService {
public:
    virtual ~IConfiguracaoCatalogoService() = default;
    // The settings row, or none.
    virtual std::optional<ConfiguracaoCatalogoDto> getFirst() const = 0;
};

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// The iFood link of the installation (one record). The access token is a
// secret: never logged or shown.
struct ConfiguracaoIFoodDto : IBaseDto {
    BaseDtoFields fields;
    bool habilitado = false;
    std::optional<QString> accessToken;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

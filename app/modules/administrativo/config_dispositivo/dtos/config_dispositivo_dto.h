#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// Choices that belong to this terminal only; never sent to the cloud.
struct ConfigDispositivoDto : IBaseDto {
    BaseDtoFields fields;
    bool manterTelaSempreAtiva = false;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const ConfigDispositivoDto &) const = default;
};

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// The default tax situations and CFOPs of the installation (one record). The
// fields come with the fiscal settings screens.
struct ConfiguracaoFiscalDto : IBaseDto {
    BaseDtoFields fields;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

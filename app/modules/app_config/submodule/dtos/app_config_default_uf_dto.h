#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// Default of the CPF request rule for one state.
struct AppConfigDefaultUfDto : IBaseDto {
    BaseDtoFields fields;
    QString siglaEstado;
    bool definirLimiteCpf = false;
    double valorLimiteCpf = 0;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

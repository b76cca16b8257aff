#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// The price-checker app's settings: the password that opens them on the
// device (plain here, encrypted in the table and on the cloud wire).
struct BuscaPrecoConfigDto : IBaseDto {
    BaseDtoFields fields;
    QString senha;

    BuscaPrecoConfigDto() = default;
    explicit BuscaPrecoConfigDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const BuscaPrecoConfigDto &o) const { return fields == o.fields && senha == o.senha; }
};

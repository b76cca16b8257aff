#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// A card acquirer or payment institution the shop works with.
struct InstituicaoFinanceiraDto : IBaseDto {
    BaseDtoFields fields;
    QString nome = {};
    QString cnpj = {};  // as typed through the mask, punctuation included
    bool padrao = false;

    InstituicaoFinanceiraDto() = default;
    explicit InstituicaoFinanceiraDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const InstituicaoFinanceiraDto &o) const {
        return fields == o.fields && nome == o.nome && cnpj == o.cnpj && padrao == o.padrao;
    }
};

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// A Brazilian municipality: IBGE code (seven digits), name and state
// abbreviation. Stored in `cidade`; every postal address points to one.
struct CidadeDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<int> codigoCidade;
    std::optional<QString> descricao;
    std::optional<QString> siglaEstado;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const CidadeDto &o) const {
        return fields == o.fields && codigoCidade == o.codigoCidade && descricao == o.descricao &&
               siglaEstado == o.siglaEstado;
    }
};

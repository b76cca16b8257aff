/*
 * Carries one device link between the table rows, the service and the observable store. The
 * record's own id sits in fields, while buscaPrecoIdVinculacao holds the id answered by the
 * linking service.
 */
#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// One device linked to the price-checker app.
struct BuscaPrecoVinculacaoDto : IBaseDto {
    BaseDtoFields fields;
    QString buscaPrecoIdVinculacao;
    QString nomeDispositivo;

    BuscaPrecoVinculacaoDto() = default;
    explicit BuscaPrecoVinculacaoDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    static BuscaPrecoVinculacaoDto novo();
    bool operator==(const BuscaPrecoVinculacaoDto &o) const {
        return fields == o.fields && buscaPrecoIdVinculacao == o.buscaPrecoIdVinculacao &&
               nomeDispositivo == o.nomeDispositivo;
    }
};

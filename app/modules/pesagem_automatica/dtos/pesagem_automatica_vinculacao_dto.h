#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// One device linked to the automatic-weighing app.
struct PesagemAutomaticaVinculacaoDto : IBaseDto {
    BaseDtoFields fields;
    QString pesagemAutomaticaIdVinculacao;
    QString nomeDispositivo;

    PesagemAutomaticaVinculacaoDto() = default;
    explicit PesagemAutomaticaVinculacaoDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    static PesagemAutomaticaVinculacaoDto novo();
    bool operator==(const PesagemAutomaticaVinculacaoDto &o) const {
        return fields == o.fields && pesagemAutomaticaIdVinculacao == o.pesagemAutomaticaIdVinculacao &&
               nomeDispositivo == o.nomeDispositivo;
    }
};

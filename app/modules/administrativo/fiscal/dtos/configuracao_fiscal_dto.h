/*
 * Carries the default ICMS and PIS/COFINS settings between the database row and the code that uses
 * them.
 */
#pragma once

#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_pis_cofins_dto.h"
#include "app/shared/dtos/base_dto_fields.h"

// The tax defaults a product without its own situations takes.
struct ConfiguracaoFiscalDto : IBaseDto {
    BaseDtoFields fields;
    // May be empty here, but its column is NOT NULL, so a record needs it before it is stored; the
    // same holds for sitTribPisCofins.
    std::optional<SituacaoTributariaIcmsDto> sitTribIcms;
    std::optional<double> pRedBcEfetIcms;
    std::optional<double> pAliqEfetIcms;
    std::optional<SituacaoTributariaPisCofinsDto> sitTribPisCofins;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

#pragma once

// The least the product needs of records owned by the fiscal settings: the tax
// situations by their code. Replace with the owner's records once they exist.
// The printing point is the printing-point settings' own record.
#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/shared/dtos/base_dto_fields.h"

struct SituacaoTributariaIcmsDto {
    QString codigo;
    bool operator==(const SituacaoTributariaIcmsDto &o) const { return codigo == o.codigo; }
};

struct SituacaoTributariaPisCofinsDto {
    QString codigo;
    bool operator==(const SituacaoTributariaPisCofinsDto &o) const { return codigo == o.codigo; }
};

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// A register ("produto", "prod_subgrupo", "prod_grupo") waiting for the next
// push of the menu to iFood.
struct SincronizacaoIFoodDto : IBaseDto {
    BaseDtoFields fields;
    QString nomeEntidade;
    QString idEntidade;

    SincronizacaoIFoodDto() { fields.id = generateUuidV1(); }
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

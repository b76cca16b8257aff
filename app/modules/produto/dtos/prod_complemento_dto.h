/*
 * Plain records for a complement group and its options, where the group owns its options by value
 * and each option carries the group's id.
 */
#pragma once

#include "app/modules/produto/enums/produto_enums.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <vector>

// One option of a complement, with its price.
struct ProdComplementoItemDto : IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idComplemento;
    std::optional<QString> descricao;
    double preco = 0;
    std::optional<QString> idProdComplementoItemIFood;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // For an option the parent is the complement, so the generic parent id lands in idComplemento.
    void setParentId(const std::optional<QString> &id) override { idComplemento = id; }
};

// A named group of options offered with the products of a subgroup.
struct ProdComplementoDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idProdSubgrupo;
    std::optional<QString> nome;
    // Both limits start at 1, so a new group has equal minimum and maximum until they are set.
    double limiteMinimo = 1;
    double limiteMaximo = 1;
    std::vector<ProdComplementoItemDto> itens;
    EnumTipoComplemento tipoComplemento = EnumTipoComplemento::outro;
    std::optional<QString> idProdComplementoIFood;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

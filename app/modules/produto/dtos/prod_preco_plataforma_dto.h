/*
 * Plain record that overrides a product's general sale price on one platform.
 */
#pragma once

#include "app/modules/produto/enums/produto_enums.h"
#include "app/shared/dtos/base_dto_fields.h"

// The product's own sale price on one sales platform.
struct ProdPrecoPlataformaDto : IChildBaseDto {
    BaseDtoFields fields;
    EnumPlataformaVenda plataformaVenda = EnumPlataformaVenda::catalogoOnline;
    // A row with price 0 still counts: ProdutoDto::precoPlataforma returns it instead of the
    // general price.
    double precoVenda = 0;
    std::optional<QString> idProduto;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idProduto = id; }
};

#pragma once

#include "app/modules/produto/enums/produto_enums.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <memory>
#include <vector>

struct ProdutoDto;

// One flavour of a multi-flavour product; the table keeps only the flavour
// product's id, readers fill the rest of produtoItem.
struct ProdComposicaoItemDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idProdutoComposto;
    std::shared_ptr<ProdutoDto> produtoItem;
    std::optional<double> qtd;
    std::optional<QString> idToppingPizzaIFood;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    std::optional<QString> idProdutoItem() const;
};

struct ProdMultissaborDto {
    QString idProduto;
    std::vector<ProdComposicaoItemDto> produtosComposicao;
    EnumTipoProdutoComposicao tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    std::optional<int> limiteSabores;
    EnumFormaCalculoMultissabor formaCalculoMultissabor = EnumFormaCalculoMultissabor::proporcional;
};

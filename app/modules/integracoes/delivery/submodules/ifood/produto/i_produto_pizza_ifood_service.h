#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

// The pizza of a subgroup on iFood: one pizza item with its sizes, flavours,
// crusts and edges.
class IProdutoPizzaIFoodService {
public:
    virtual ~IProdutoPizzaIFoodService() = default;
    virtual void sincronizar(const ProdComplementoDto &borda, const ProdComplementoDto &massa, std::vector<ProdutoDto> &produtos,
                             ProdSubgrupoDto &subgrupo) = 0;
    // Removes every pizza from iFood and forgets the pizza ids locally.
    virtual void limparBase() = 0;
};

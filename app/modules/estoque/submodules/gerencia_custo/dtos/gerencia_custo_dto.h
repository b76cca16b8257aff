#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

// One reviewed product handed to the finalisation: the new cost price and
// the decided sale price and margin, unrounded.
struct GerenciaCustoDto {
    ProdutoDto produto;
    double precoCusto = 0;
    double precoVenda = 0;
    double margem = 0;
};

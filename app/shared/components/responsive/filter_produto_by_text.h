#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

#include <vector>

// The product search by typed text of the stock screens: one product whose
// barcode is the text, else the products whose description holds every word.
class FilterProdutoByText {
public:
    static std::vector<ProdutoDto> filter(const QString &texto, const std::vector<ProdutoDto> &produtos);
};

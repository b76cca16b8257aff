#include "app/modules/produto/dtos/produto_dto.h"

#include "app/shared/extensions/number_extensions.h"

#include <algorithm>

int ProdutoDto::calcularNumeroCasasDecimaisEstoque(double value) const {
    const int unidade = prodUnidade.numeroCasasDecimais.value_or(0);
    return std::min(4, std::max(ext::getQtdDecimals(value), unidade));
}

double ProdutoDto::precoPlataforma(EnumPlataformaVenda plataforma) const {
    for (const auto &p : precosPlataforma)
        if (p.plataformaVenda == plataforma) return p.precoVenda;
    return precoVenda;
}

std::optional<QString> ProdComposicaoItemDto::idProdutoItem() const {
    return produtoItem ? produtoItem->fields.id : std::nullopt;
}

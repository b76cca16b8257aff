/*
 * Computes the product's derived values: stock decimals and text, and the price per platform.
 */
#include "app/modules/produto/dtos/produto_dto.h"

#include "app/shared/extensions/number_extensions.h"

#include <algorithm>

int ProdutoDto::calcularNumeroCasasDecimaisEstoque(double value) const {
    return ext::casasDecimaisEstoque(value, prodUnidade.numeroCasasDecimais.value_or(0));
}

QString ProdutoDto::estoqueDisplay() const {
    return ext::quantidadeComUnidade(qtdEstoque, numeroCasasDecimaisEstoque(), prodUnidade.descricao.value_or(QString()));
}

// With precoVenda 10 and one iFood row at 12, iFood gets 12 and the other platforms get 10.
double ProdutoDto::precoPlataforma(EnumPlataformaVenda plataforma) const {
    for (const auto &p : precosPlataforma)
        if (p.plataformaVenda == plataforma) return p.precoVenda;
    return precoVenda;
}

// Nothing when no flavour product is attached.
std::optional<QString> ProdComposicaoItemDto::idProdutoItem() const {
    return produtoItem ? produtoItem->fields.id : std::nullopt;
}

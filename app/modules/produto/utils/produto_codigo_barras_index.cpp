/*
 * Keeps, for each barcode, the position of the first product carrying it and a count that tells
 * one carrier from several. Unique lookups need only the hash; a lookup with several carriers
 * walks the list from the first one. Both builds and the append go through indexar(), so they
 * follow the same rules.
 */
#include "app/modules/produto/utils/produto_codigo_barras_index.h"

void ProdutoCodigoBarrasIndex::build(const std::vector<ProdutoDto> &produtos) {
    std::vector<const ProdutoDto *> ponteiros;
    ponteiros.reserve(produtos.size());
    for (const auto &p : produtos) ponteiros.push_back(&p);
    build(std::move(ponteiros));
}

void ProdutoCodigoBarrasIndex::build(std::vector<const ProdutoDto *> produtos) {
    produtos_ = std::move(produtos);
    index_.clear();
    index_.reserve(qsizetype(produtos_.size()));
    for (int i = 0; i < int(produtos_.size()); ++i) indexar(i);
}

void ProdutoCodigoBarrasIndex::acrescentar(const ProdutoDto *produto) {
    produtos_.push_back(produto);
    indexar(int(produtos_.size()) - 1);
}

void ProdutoCodigoBarrasIndex::indexar(int i) {
    for (const auto &codigo : produtos_[size_t(i)]->codigosBarras) {
        if (codigo.fields.dataHoraDeletado) continue;
        Entrada &e = index_[codigo.codigoBarra];
        // operator[] inserts a missing code with count 0, which marks it as new. The count stays 1
        // while one product carries the code and passes 1 once a second does.
        if (e.quantidade == 0) e.primeiro = i;
        // The same code twice on one product still names one product.
        if (e.quantidade == 0 || e.primeiro != i) ++e.quantidade;
    }
}

std::vector<const ProdutoDto *> ProdutoCodigoBarrasIndex::find(const QString &codigoBarra) const {
    std::vector<const ProdutoDto *> result;
    const auto it = index_.constFind(codigoBarra);
    if (it == index_.cend()) return result;
    // Starts at the first carrier and stops once enough are found: with carriers at 2 and 5 and a
    // count of 2, only positions 2 to 5 are visited.
    for (int i = it->primeiro; i < int(produtos_.size()) && int(result.size()) < it->quantidade; ++i)
        for (const auto &codigo : produtos_[size_t(i)]->codigosBarras)
            if (!codigo.fields.dataHoraDeletado && codigo.codigoBarra == codigoBarra) {
                result.push_back(produtos_[size_t(i)]);
                // A product is added once even if it repeats the code.
                break;
            }
    return result;
}

std::optional<int> ProdutoCodigoBarrasIndex::posicaoUnica(const QString &codigoBarra) const {
    const auto it = index_.constFind(codigoBarra);
    // A shared code answers like an unknown one.
    if (it == index_.cend() || it->quantidade != 1) return std::nullopt;
    return it->primeiro;
}

const ProdutoDto *ProdutoCodigoBarrasIndex::findUnico(const QString &codigoBarra) const {
    const auto i = posicaoUnica(codigoBarra);
    return i ? produtos_[size_t(*i)] : nullptr;
}

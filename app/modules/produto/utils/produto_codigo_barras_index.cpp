#include "app/modules/produto/utils/produto_codigo_barras_index.h"

void ProdutoCodigoBarrasIndex::build(const std::vector<ProdutoDto> &produtos) {
    produtos_ = &produtos;
    index_.clear();
    index_.reserve(qsizetype(produtos.size()));
    for (int i = 0; i < int(produtos.size()); ++i) {
        for (const auto &codigo : produtos[i].codigosBarras) {
            if (codigo.fields.dataHoraDeletado) continue;
            Entrada &e = index_[codigo.codigoBarra];
            if (e.quantidade == 0) e.primeiro = i;
            // The same code twice on one product still names one product.
            if (e.quantidade == 0 || e.primeiro != i) ++e.quantidade;
        }
    }
}

std::vector<const ProdutoDto *> ProdutoCodigoBarrasIndex::find(const QString &codigoBarra) const {
    std::vector<const ProdutoDto *> result;
    const auto it = index_.constFind(codigoBarra);
    if (it == index_.cend() || !produtos_) return result;
    const auto &lista = *produtos_;
    for (int i = it->primeiro; i < int(lista.size()) && int(result.size()) < it->quantidade; ++i)
        for (const auto &codigo : lista[i].codigosBarras)
            if (!codigo.fields.dataHoraDeletado && codigo.codigoBarra == codigoBarra) {
                result.push_back(&lista[i]);
                break;
            }
    return result;
}

const ProdutoDto *ProdutoCodigoBarrasIndex::findUnico(const QString &codigoBarra) const {
    const auto it = index_.constFind(codigoBarra);
    if (it == index_.cend() || it->quantidade != 1 || !produtos_) return nullptr;
    return &(*produtos_)[it->primeiro];
}

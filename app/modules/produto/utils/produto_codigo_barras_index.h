#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

#include <QHash>

#include <optional>
#include <vector>

// Barcode -> position in a product list held in memory (the counter's list,
// the search of lists and pickers): a scanned code is found without walking
// the list. Barcodes marked deleted are not indexed. The products must stay
// where they are, unchanged, while the index is used.
class ProdutoCodigoBarrasIndex {
public:
    ProdutoCodigoBarrasIndex() = default;
    explicit ProdutoCodigoBarrasIndex(const std::vector<ProdutoDto> &produtos) { build(produtos); }

    void build(const std::vector<ProdutoDto> &produtos);
    // Over products held elsewhere (entries of a picker, records of a list).
    void build(std::vector<const ProdutoDto *> produtos);
    // One more product at the end of the list.
    void acrescentar(const ProdutoDto *produto);

    // The products carrying the code, in list order (empty when none).
    std::vector<const ProdutoDto *> find(const QString &codigoBarra) const;
    // The one product with the code; none when no product or several have it.
    const ProdutoDto *findUnico(const QString &codigoBarra) const;
    // Its position in the list.
    std::optional<int> posicaoUnica(const QString &codigoBarra) const;
    qsizetype size() const { return index_.size(); }

private:
    struct Entrada {
        int primeiro = -1;
        int quantidade = 0;
    };
    void indexar(int posicao);
    std::vector<const ProdutoDto *> produtos_;
    QHash<QString, Entrada> index_;
};

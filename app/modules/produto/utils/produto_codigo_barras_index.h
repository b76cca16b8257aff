#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

#include <QHash>

// Barcode -> position in a product list held in memory (the counter's list):
// a scanned code is found without walking the list. Barcodes marked deleted
// are not indexed. The list must outlive the index and stay unchanged.
class ProdutoCodigoBarrasIndex {
public:
    ProdutoCodigoBarrasIndex() = default;
    explicit ProdutoCodigoBarrasIndex(const std::vector<ProdutoDto> &produtos) { build(produtos); }

    void build(const std::vector<ProdutoDto> &produtos);

    // The products carrying the code, in list order (empty when none).
    std::vector<const ProdutoDto *> find(const QString &codigoBarra) const;
    // The one product with the code; none when no product or several have it.
    const ProdutoDto *findUnico(const QString &codigoBarra) const;
    qsizetype size() const { return index_.size(); }

private:
    struct Entrada {
        int primeiro = -1;
        int quantidade = 0;
    };
    const std::vector<ProdutoDto> *produtos_ = nullptr;
    QHash<QString, Entrada> index_;
};

#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/modules/produto/utils/produto_codigo_barras_index.h"

#include <optional>
#include <vector>

// The product search by typed text of the lists, pickers and stock screens.
// The text loses its accents. When exactly one product has a barcode equal to
// the whole text (case and blanks count), that product alone fits; otherwise
// the products whose description, without accents and in lower case, holds
// every non-blank word of the text in lower case, in any order. The order of
// the list is kept.
//
// `filter` answers once over a list. A list searched at every keystroke is
// given to an instance instead: each description is folded once, when the
// list is given, and barcodes are found through their index. The folded
// descriptions also lie end to end in one UTF-8 buffer, so that the first
// word is looked for across all of them in one pass.
class FilterProdutoByText {
public:
    // An empty text gives no product; a text of blanks gives every product.
    static std::vector<ProdutoDto> filter(const QString &texto, const std::vector<ProdutoDto> &produtos);

    // A description as the search compares it (and the lists sort by it).
    static QString dobrar(const QString &descricao);

    FilterProdutoByText() = default;
    // Over products held elsewhere, which must stay where they are, unchanged,
    // while searched. `dobradas`, when given, are their descriptions already
    // folded by `dobrar`, in the same order.
    explicit FilterProdutoByText(std::vector<const ProdutoDto *> produtos, std::vector<QString> dobradas = {});
    // One more product at the end of the list.
    void acrescentar(const ProdutoDto *produto);

    // The positions of the products that fit the text, in list order; every
    // position when the text is empty, blank or absent.
    std::vector<int> posicoes(const std::optional<QString> &texto) const;
    const ProdutoDto *produto(int posicao) const { return produtos_[size_t(posicao)]; }
    const QString &dobrada(int posicao) const { return dobradas_[size_t(posicao)]; }
    int size() const { return int(produtos_.size()); }

private:
    void juntar(const QString &dobrada);

    std::vector<const ProdutoDto *> produtos_;
    std::vector<QString> dobradas_;
    QByteArray textos_;               // each folded description, closed by '\0'
    std::vector<qsizetype> inicios_;  // where each one starts in textos_
    ProdutoCodigoBarrasIndex codigos_;
};

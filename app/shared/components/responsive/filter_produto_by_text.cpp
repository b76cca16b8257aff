/*
 * Finds products by typed text, through the barcode index first and then by words in the folded
 * descriptions. The pointers, the folded texts and the start offsets run in parallel, so one
 * position means the same product in each of them. The constructor and the append both keep that
 * pairing, and the search turns a byte offset in the joined buffer back into a position.
 */
#include "app/shared/components/responsive/filter_produto_by_text.h"

#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <cstring>
#include <numeric>

QString FilterProdutoByText::dobrar(const QString &descricao) {
    // Most descriptions are plain ASCII: lower-cased in one pass, the same
    // text the general fold gives.
    const char16_t *de = reinterpret_cast<const char16_t *>(descricao.constData());
    const qsizetype n = descricao.size();
    // An empty description also takes this path and gives an empty string.
    if (std::all_of(de, de + n, [](char16_t c) { return c < 0x80; })) {
        QString out(n, Qt::Uninitialized);
        char16_t *para = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < n; ++i) para[i] = de[i] >= u'A' && de[i] <= u'Z' ? char16_t(de[i] + 32) : de[i];
        return out;
    }
    return ext::removerAcentos(descricao).toLower();
}

FilterProdutoByText::FilterProdutoByText(std::vector<const ProdutoDto *> produtos, std::vector<QString> dobradas)
    : produtos_(std::move(produtos)), dobradas_(std::move(dobradas)) {
    // Folded texts of a different count cannot be paired with the products, so they are dropped
    // and computed again; this also covers the default empty list.
    if (dobradas_.size() != produtos_.size()) {
        dobradas_.clear();
        dobradas_.reserve(produtos_.size());
        for (const ProdutoDto *p : produtos_) dobradas_.push_back(dobrar(p->descricao));
    }
    inicios_.reserve(dobradas_.size());
    for (const QString &d : dobradas_) juntar(d);
    codigos_.build(produtos_);
}

void FilterProdutoByText::juntar(const QString &dobrada) {
    // The offset is taken before the append, so it points at the first byte of this text.
    inicios_.push_back(textos_.size());
    textos_.append(dobrada.toUtf8());
    textos_.append('\0');
}

void FilterProdutoByText::acrescentar(const ProdutoDto *produto) {
    produtos_.push_back(produto);
    dobradas_.push_back(dobrar(produto->descricao));
    juntar(dobradas_.back());
    codigos_.acrescentar(produto);
}

std::vector<int> FilterProdutoByText::posicoes(const std::optional<QString> &texto) const {
    const QString busca = ext::removerAcentos(texto.value_or(QString()));
    std::vector<int> out;
    if (ext::isNullOrWhiteSpace(busca)) {
        out.resize(produtos_.size());
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    // A unique barcode ends the search here, even if descriptions would match too.
    if (const auto unica = codigos_.posicaoUnica(busca)) return {*unica};

    // UTF-8 keeps whole characters apart, so a byte match is a text match.
    std::vector<QByteArray> palavras;
    for (const QString &w : busca.split(QLatin1Char(' ')))
        if (!ext::isNullOrWhiteSpace(w)) palavras.push_back(w.toLower().toUtf8());
    if (palavras.empty()) {
        out.resize(produtos_.size());
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    const char *base = textos_.constData();
    const qsizetype total = textos_.size();
    const QByteArray &primeira = palavras.front();
    qsizetype de = 0;
    while (de < total) {
        const void *achado = memmem(base + de, size_t(total - de), primeira.constData(), size_t(primeira.size()));
        if (!achado) break;
        const qsizetype pos = static_cast<const char *>(achado) - base;
        // The last start not after the match names the description. With "arroz" and "feijao" the
        // starts are 0 and 6 and the buffer has 13 bytes; "jao" is found at 9, upper_bound gives
        // 2, and the position is 1.
        const int linha = int(std::upper_bound(inicios_.begin(), inicios_.end(), pos) - inicios_.begin()) - 1;
        const qsizetype inicio = inicios_[size_t(linha)];
        // The closing '\0' is left out of the range: in that example `fim` is 12 for "feijao" and
        // 5 for "arroz".
        const qsizetype fim = (size_t(linha) + 1 < inicios_.size() ? inicios_[size_t(linha) + 1] : total) - 1;
        if (pos + primeira.size() > fim) {  // across the end of a description
            de = pos + 1;
            continue;
        }
        bool atende = true;
        // The other words are looked for within this description alone, from its start, so they
        // may stand before the first word.
        for (size_t k = 1; k < palavras.size() && atende; ++k)
            atende = memmem(base + inicio, size_t(fim - inicio), palavras[k].constData(), size_t(palavras[k].size()));
        if (atende) out.push_back(linha);
        // Going on at the next description keeps the positions ascending and lists a product once,
        // however often the word occurs in it.
        de = fim + 1;
    }
    return out;
}

std::vector<ProdutoDto> FilterProdutoByText::filter(const QString &texto, const std::vector<ProdutoDto> &produtos) {
    if (texto.isEmpty()) return {};
    std::vector<const ProdutoDto *> ponteiros;
    ponteiros.reserve(produtos.size());
    for (const auto &p : produtos) ponteiros.push_back(&p);
    std::vector<ProdutoDto> out;
    // The pointers were pushed in list order, so a position also indexes `produtos`.
    for (int i : FilterProdutoByText(std::move(ponteiros)).posicoes(texto)) out.push_back(produtos[size_t(i)]);
    return out;
}

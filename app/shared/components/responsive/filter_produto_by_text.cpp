#include "app/shared/components/responsive/filter_produto_by_text.h"

#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <numeric>

QString FilterProdutoByText::dobrar(const QString &descricao) {
    // Most descriptions are plain ASCII: lower-cased in one pass, the same
    // text the general fold gives.
    const char16_t *de = reinterpret_cast<const char16_t *>(descricao.constData());
    const qsizetype n = descricao.size();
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
    if (dobradas_.size() != produtos_.size()) {
        dobradas_.clear();
        dobradas_.reserve(produtos_.size());
        for (const ProdutoDto *p : produtos_) dobradas_.push_back(dobrar(p->descricao));
    }
    codigos_.build(produtos_);
}

void FilterProdutoByText::acrescentar(const ProdutoDto *produto) {
    produtos_.push_back(produto);
    dobradas_.push_back(dobrar(produto->descricao));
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
    if (const auto unica = codigos_.posicaoUnica(busca)) return {*unica};

    QStringList palavras;
    for (const QString &w : busca.split(QLatin1Char(' ')))
        if (!ext::isNullOrWhiteSpace(w)) palavras << w.toLower();
    for (int i = 0; i < int(dobradas_.size()); ++i) {
        const QString &descricao = dobradas_[size_t(i)];
        bool atende = true;
        for (const QString &w : palavras)
            if (!descricao.contains(w)) {
                atende = false;
                break;
            }
        if (atende) out.push_back(i);
    }
    return out;
}

std::vector<ProdutoDto> FilterProdutoByText::filter(const QString &texto, const std::vector<ProdutoDto> &produtos) {
    if (texto.isEmpty()) return {};
    std::vector<const ProdutoDto *> ponteiros;
    ponteiros.reserve(produtos.size());
    for (const auto &p : produtos) ponteiros.push_back(&p);
    std::vector<ProdutoDto> out;
    for (int i : FilterProdutoByText(std::move(ponteiros)).posicoes(texto)) out.push_back(produtos[size_t(i)]);
    return out;
}

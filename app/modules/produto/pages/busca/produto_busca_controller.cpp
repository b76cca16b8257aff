#include "app/modules/produto/pages/busca/produto_busca_controller.h"

#include "app/shared/components/responsive/filter_produto_by_text.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QVariant>

#include <algorithm>
#include <numeric>

// One fetch: the products as read, in one block that the list's records point
// into (no record is copied), each description folded once, and the search
// over the sorted list.
struct ProdutoBuscaController::Carga {
    std::vector<ProdutoDto> produtos;
    std::vector<QString> dobradas;  // by position in `produtos`
    std::optional<FilterProdutoByText> busca;

    // The folded description of a record of this fetch (none for another record).
    const QString *dobrada(const IBaseDto *r) const {
        const auto *p = dynamic_cast<const ProdutoDto *>(r);
        if (!p || produtos.empty() || p < produtos.data() || p >= produtos.data() + produtos.size()) return nullptr;
        return &dobradas[size_t(p - produtos.data())];
    }
    // Whether `all` is still exactly the sorted list of this fetch.
    bool cobre(const Records &all) const {
        if (!busca || busca->size() != all.size()) return false;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (static_cast<const IBaseDto *>(busca->produto(int(i))) != all[i].get()) return false;
        return true;
    }
};

namespace {

const ProdutoDto *produtoDe(const RecordPtr &r) { return dynamic_cast<const ProdutoDto *>(r.get()); }

QString dobrada(const ProdutoBuscaController::Carga *carga, const RecordPtr &r) {
    if (carga)
        if (const QString *d = carga->dobrada(r.get())) return *d;
    const ProdutoDto *p = produtoDe(r);
    return p ? FilterProdutoByText::dobrar(p->descricao) : QString();
}

}  // namespace

std::shared_ptr<const ProdutoBuscaController::Carga> ProdutoBuscaController::ultimaCarga() const {
    std::lock_guard lock(mutex_);
    return carga_.lock();
}

Records ProdutoBuscaController::fetch() {
    // Not made_shared: the block of products goes with the last record, not
    // with the last weak reference.
    std::shared_ptr<Carga> carga(new Carga);
    carga->produtos = service_->getAllProdutos();
    auto &produtos = carga->produtos;
    carga->dobradas.reserve(produtos.size());
    for (const auto &p : produtos) carga->dobradas.push_back(FilterProdutoByText::dobrar(p.descricao));
    std::vector<size_t> ordem(produtos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return carga->dobradas[a] < carga->dobradas[b]; });
    std::vector<const ProdutoDto *> ponteiros;
    std::vector<QString> dobradas;
    ponteiros.reserve(ordem.size());
    dobradas.reserve(ordem.size());
    for (size_t i : ordem) {
        ponteiros.push_back(&produtos[i]);
        dobradas.push_back(carga->dobradas[i]);
    }
    carga->busca.emplace(std::move(ponteiros), std::move(dobradas));
    Records out;
    out.reserve(qsizetype(ordem.size()));
    for (size_t i : ordem) out << RecordPtr(carga, &produtos[i]);
    std::lock_guard lock(mutex_);
    carga_ = carga;
    return out;
}

Records ProdutoBuscaController::where(const Records &all, const QString &search) {
    const auto carga = ultimaCarga();
    Records out;
    if (carga && carga->cobre(all)) {
        const auto posicoes = carga->busca->posicoes(search);
        out.reserve(qsizetype(posicoes.size()));
        for (int i : posicoes) out << all[i];
        return out;
    }
    // A list changed since its fetch (a product saved or removed meanwhile)
    // is searched over what it holds now.
    std::vector<const ProdutoDto *> ponteiros;
    std::vector<QString> dobradas;
    std::vector<qsizetype> origem;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (const ProdutoDto *p = produtoDe(all[i])) {
            ponteiros.push_back(p);
            dobradas.push_back(dobrada(carga.get(), all[i]));
            origem.push_back(i);
        }
    const FilterProdutoByText atual(std::move(ponteiros), std::move(dobradas));
    for (int i : atual.posicoes(search)) out << all[origem[size_t(i)]];
    return out;
}

void ProdutoBuscaController::sort(Records &all) {
    const auto carga = ultimaCarga();
    std::vector<QString> chaves;
    chaves.reserve(size_t(all.size()));
    for (const auto &r : all) chaves.push_back(dobrada(carga.get(), r));
    std::vector<qsizetype> ordem(size_t(all.size()));
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) { return chaves[size_t(a)] < chaves[size_t(b)]; });
    Records ordenados;
    ordenados.reserve(all.size());
    for (qsizetype i : ordem) ordenados << all[i];
    all = std::move(ordenados);
}

void ProdutoBuscaController::onTap(const RecordPtr &record) {
    if (const ProdutoDto *p = produtoDe(record))
        modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariantMap{{QStringLiteral("produto"), QVariant::fromValue(*p)}});
}

void ProdutoBuscaController::addItem() { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }

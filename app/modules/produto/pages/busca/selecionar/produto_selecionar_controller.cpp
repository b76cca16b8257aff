/*
 * Holds the state of one visit to the product picker. load reads the register, drops hidden
 * products, sorts by folded description and builds three things in the same order: the entries,
 * the search over them and the displayed list. filter maps the search's positions back to entries,
 * so produtos and busca_ must grow together, as they do in adicionarNovo. Ticks live in the shared
 * entries and so survive a change of search; resultado reads them from the displayed list.
 */
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"
#include "app/shared/utils/logger.h"
#include "platform/observable/observable.h"

#include <QSet>

#include <algorithm>


QString ProdutoSelecionarStore::toString() const {
    return observable::Describe(QStringLiteral("ProdutoSelecionarStore"))
        .field(QStringLiteral("produto"), produto.descricao)
        .field(QStringLiteral("selecionadoInicialmente"), selecionadoInicialmente)
        .field(QStringLiteral("selecionado"), selecionado.value())
        .text();
}

QString ProdutoSelecionarDto::preco(const ProdutoSelecionarStore &e) const {
    if (!plataformaVenda) return ext::money(e.produto.precoVenda);
    return ext::money(e.produto.precoPlataforma(*plataformaVenda));
}

void ProdutoSelecionarController::load(const ProdutosSelecionar &selecionados) {
    Carregando c(isLoading);
    // Emptied before the read: if the service throws, the picker holds no stale entries and the
    // search keeps no pointer to a freed product.
    produtos.clear();
    busca_ = FilterProdutoByText();
    produtosDisplayed = ProdutosSelecionar{};
    QSet<QString> ocultos;
    for (const auto &o : produtosOcultos)
        if (o.fields.id) ocultos.insert(*o.fields.id);
    // The register is read into one block that the entries point into; each
    // description is folded once, the sort key and what the search compares.
    struct Lidos {
        std::vector<ProdutoDto> produtos;
    };
    // Pointers into this vector are kept from here on, so it must not grow or be reordered; the
    // sort moves only the small lidos records.
    std::shared_ptr<Lidos> bloco(new Lidos{service_->getAllProdutos()});
    struct Lido {
        QString dobrada;
        const ProdutoDto *produto;
    };
    std::vector<Lido> lidos;
    lidos.reserve(bloco->produtos.size());
    for (const auto &p : bloco->produtos) {
        if (!exibirMultissabores && p.tipoProdutoComposicao != EnumTipoProdutoComposicao::normal) continue;
        if (p.fields.id && ocultos.contains(*p.fields.id)) continue;
        lidos.push_back({FilterProdutoByText::dobrar(p.descricao), &p});
    }
    std::stable_sort(lidos.begin(), lidos.end(), [](const Lido &a, const Lido &b) { return a.dobrada < b.dobrada; });
    // Ticked at opening: the openers' product ids (a product no longer
    // offered is skipped and logged, the rest loads).
    QSet<QString> aMarcar;
    for (const auto &s : selecionados)
        if (s && s->produto.fields.id) aMarcar.insert(*s->produto.fields.id);
    ProdutosSelecionar entradas;
    entradas.reserve(qsizetype(lidos.size()));
    std::vector<const ProdutoDto *> ponteiros;
    std::vector<QString> dobradas;
    ponteiros.reserve(lidos.size());
    dobradas.reserve(lidos.size());
    QSet<QString> marcados;
    for (auto &l : lidos) {
        const auto &id = l.produto->fields.id;
        // When an id occurs twice, only its first entry is ticked. The same flag fills both ticked
        // now and ticked at opening, so an untouched entry counts as unchanged.
        const bool marcar = id && aMarcar.contains(*id) && !marcados.contains(*id);
        if (marcar) marcados.insert(*id);
        // This shared_ptr points at one product but owns the whole block, which lives until the
        // last entry over it is gone.
        entradas << std::make_shared<ProdutoSelecionarStore>(std::shared_ptr<const ProdutoDto>(bloco, l.produto), marcar, marcar);
        ponteiros.push_back(l.produto);
        dobradas.push_back(std::move(l.dobrada));
    }
    // Whatever was asked for but not ticked is logged; a null entry or one without an id is logged
    // with an empty id.
    for (const auto &s : selecionados) {
        const auto id = s ? s->produto.fields.id : std::nullopt;
        if (id && marcados.contains(*id)) continue;
        Logger::saveLogFile(QStringLiteral("Produto selecionado não está mais disponível para seleção: ") + id.value_or(QString()),
                            std::nullopt, true);
    }
    busca_ = FilterProdutoByText(std::move(ponteiros), std::move(dobradas));
    produtos = entradas;
    produtosDisplayed = produtos;
}

void ProdutoSelecionarController::search(const std::optional<QString> &texto) {
    setSearchValue(texto);
    filter(texto);
}

void ProdutoSelecionarController::filter(const std::optional<QString> &texto) {
    Carregando c(isLoading);
    ProdutosSelecionar shown;
    const auto posicoes = busca_.posicoes(texto);
    shown.reserve(qsizetype(posicoes.size()));
    for (int i : posicoes) shown << produtos[i];
    produtosDisplayed = shown;
}

bool ProdutoSelecionarController::setOnChanged() {
    onChanged = true;
    return true;
}

void ProdutoSelecionarController::adicionarNovo(const ProdutoDto &produto) {
    auto e = std::make_shared<ProdutoSelecionarStore>(produto, true, false);
    produtos << e;
    // The new entry goes last in both, so position n of the search still means produtos[n]. The
    // pointer stays valid because produtos holds the entry.
    busca_.acrescentar(&e->produto);
    auto shown = produtosDisplayed.value();
    shown << e;
    produtosDisplayed = shown;
}

ProdutosSelecionar ProdutoSelecionarController::resultado() const {
    ProdutosSelecionar out;
    // An entry unticked since opening goes out too, so the opener can see the removal; one
    // unticked both then and now is left out.
    for (const auto &e : produtosDisplayed.value())
        if (e->selecionado.value() || e->selecionado.value() != e->selecionadoInicialmente) out << e;
    return out;
}

QString ProdutoSelecionarController::toString() const {
    return observable::Describe(QStringLiteral("ProdutoSelecionarController"))
        .field(QStringLiteral("onChanged"), onChanged.value())
        .field(QStringLiteral("isLoading"), isLoading.value())
        .field(QStringLiteral("searchValue"), searchValue.value())
        .field(QStringLiteral("produtosDisplayed"), produtosDisplayed.value().size())
        .text();
}

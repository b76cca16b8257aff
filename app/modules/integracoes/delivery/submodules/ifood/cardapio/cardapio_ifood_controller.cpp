/*
 * Keeps the product list of the iFood menu screen, its filter and its check marks, and stores what
 * changed. carregar fills the list and a baseline copy, filter picks the positions shown, marcar
 * edits records through those positions, and salvar compares them with the baseline. The positions
 * and the filter's pointers refer to elements of `produtos`, so that vector must not be resized or
 * reordered between loads.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_controller.h"

#include <algorithm>
#include <map>

CardapioIFoodController::CardapioIFoodController(std::shared_ptr<IProdutoService> produtos,
                                                 std::shared_ptr<ISincronizacaoIFoodService> sincronizacao,
                                                 std::function<bool()> nuvemAtiva)
    : produtos_(std::move(produtos)), sincronizacao_(std::move(sincronizacao)), nuvemAtiva_(std::move(nuvemAtiva)) {}

std::vector<ProdutoDto> CardapioIFoodController::lerOrdenados(IProdutoService &servico) {
    std::vector<ProdutoDto> lidos = servico.getAllProdutos();
    // The folded description is computed once per product, and the sort moves small key and index
    // pairs instead of whole records.
    std::vector<std::pair<QString, size_t>> chaves;
    chaves.reserve(lidos.size());
    for (size_t i = 0; i < lidos.size(); ++i) chaves.emplace_back(FilterProdutoByText::dobrar(lidos[i].descricao), i);
    // Stable, so products with equal descriptions keep the order in which they were read.
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ProdutoDto> out;
    out.reserve(lidos.size());
    for (const auto &[chave, i] : chaves) out.push_back(std::move(lidos[i]));
    return out;
}

void CardapioIFoodController::load() {
    isLoading = true;
    try {
        carregar(lerOrdenados(*produtos_));
    } catch (...) {
        // On success carregar clears the flag; a failed read must clear it here before the error
        // goes on to the caller.
        isLoading = false;
        throw;
    }
}

void CardapioIFoodController::carregar(std::vector<ProdutoDto> lidos) {
    produtos = std::move(lidos);
    produtosOriginais = produtos;
    std::vector<const ProdutoDto *> ptrs;
    ptrs.reserve(produtos.size());
    for (const auto &p : produtos) ptrs.push_back(&p);
    // The pointers are taken after the assignment above, which replaces the vector's storage. They
    // follow the order of `produtos`, so the filter's positions are also indexes into it.
    filtro_ = FilterProdutoByText(std::move(ptrs));
    QList<int> todos;
    todos.reserve(qsizetype(produtos.size()));
    for (int i = 0; i < int(produtos.size()); ++i) todos << i;
    produtosDisplayed = todos;
    isLoading = false;
}

void CardapioIFoodController::filter(const std::optional<QString> &texto) {
    isLoading = true;
    const std::vector<int> pos = filtro_.posicoes(texto);
    produtosDisplayed = QList<int>(pos.begin(), pos.end());
    isLoading = false;
}

void CardapioIFoodController::marcar(const QList<int> &linhas, bool valor) {
    // Display rows are translated to product positions: with {4, 7, 9} shown, row 1 changes
    // produtos[7]. Rows out of range are ignored.
    const QList<int> shown = produtosDisplayed.value();
    for (int l : linhas)
        if (l >= 0 && l < shown.size()) produtos[size_t(shown[l])].vendidoNoIFood = valor;
    setOnChanged();
}

bool CardapioIFoodController::todosMarcados() const {
    const QList<int> shown = produtosDisplayed.value();
    // all_of is true for an empty range, which would report an empty display as fully marked.
    if (shown.isEmpty()) return false;
    return std::all_of(shown.begin(), shown.end(), [this](int i) { return produtos[size_t(i)].vendidoNoIFood; });
}

void CardapioIFoodController::salvar() {
    // Old and new flags are matched by id, not position. Products without an id are left out and
    // never saved.
    std::map<QString, bool> antes;
    for (const auto &p : produtosOriginais)
        if (p.fields.id) antes[*p.fields.id] = p.vendidoNoIFood;
    std::vector<const ProdutoDto *> mudados;
    for (const auto &p : produtos) {
        const auto it = p.fields.id ? antes.find(*p.fields.id) : antes.end();
        if (it != antes.end() && it->second != p.vendidoNoIFood) mudados.push_back(&p);
    }
    if (!mudados.empty() && nuvemAtiva_ && nuvemAtiva_()) {
        std::vector<Operations> ops;
        for (const ProdutoDto *p : mudados) {
            // The flag change is added before the queue row is decided, so a multissabor product
            // whose subgroup row is refused below still has its flag stored.
            ops.push_back(Operations{QStringLiteral("VendidoNoIFood"), p->vendidoNoIFood, *p->fields.id, std::nullopt});
            SincronizacaoIFoodDto row;
            if (p->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
                row.nomeEntidade = QStringLiteral("prod_subgrupo");
                // A multissabor product is queued through its subgroup, not by its own id.
                row.idEntidade = p->prodSubgrupo.fields.id.value_or(QString());
                if (!sincronizacao_->podeSalvarSincronizacao(row)) continue;
            } else {
                row.nomeEntidade = QStringLiteral("produto");
                row.idEntidade = *p->fields.id;
            }
            sincronizacao_->save(row);
        }
        produtos_->updatePatch(std::move(ops));
    } else {
        // With cloud sync off the product triggers queue the rows.
        for (const ProdutoDto *p : mudados) produtos_->saveOrUpdateProduto(*p);
    }
    // The baseline moves only after everything was stored. If a call above throws, the same
    // products still count as changed at the next save.
    produtosOriginais = produtos;
}

QString CardapioIFoodController::toString() const {
    return QStringLiteral("CardapioIFoodController(onChanged: %1, isLoading: %2, produtosDisplayed: %3)")
        .arg(onChanged.value())
        .arg(isLoading.value())
        .arg(produtosDisplayed.value().size());
}

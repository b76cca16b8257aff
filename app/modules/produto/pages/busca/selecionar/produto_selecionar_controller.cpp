#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/utils/filtro_produto_texto.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"
#include "platform/observable/observable.h"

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
    produtos.clear();
    produtosDisplayed = ProdutosSelecionar{};
    ProdutosSelecionar lidos;
    for (auto &p : service_->getAllProdutos()) {
        if (!exibirMultissabores && p.tipoProdutoComposicao != EnumTipoProdutoComposicao::normal) continue;
        const bool oculto = std::any_of(produtosOcultos.begin(), produtosOcultos.end(),
                                        [&](const ProdutoDto &o) { return o.fields.id == p.fields.id; });
        if (!oculto) lidos << std::make_shared<ProdutoSelecionarStore>(std::move(p));
    }
    std::stable_sort(lidos.begin(), lidos.end(), [](const ProdutoSelecionarStorePtr &a, const ProdutoSelecionarStorePtr &b) {
        return ext::removerAcentos(a->produto.descricao).toLower() < ext::removerAcentos(b->produto.descricao).toLower();
    });
    QHash<QString, ProdutoSelecionarStorePtr> porId;
    for (const auto &e : lidos)
        if (e->produto.fields.id && !porId.contains(*e->produto.fields.id)) porId.insert(*e->produto.fields.id, e);
    for (const auto &s : selecionados) {
        const auto id = s ? s->produto.fields.id : std::nullopt;
        const auto e = id ? porId.value(*id) : nullptr;
        if (!e) {
            // no longer offered: the others still load
            Logger::saveLogFile(QStringLiteral("Produto selecionado não está mais disponível para seleção: ") + id.value_or(QString()),
                                std::nullopt, true);
            continue;
        }
        e->setSelecionado(true);
        e->selecionadoInicialmente = true;
    }
    produtos = lidos;
    produtosDisplayed = produtos;
}

void ProdutoSelecionarController::search(const std::optional<QString> &texto) {
    setSearchValue(texto);
    filter(texto);
}

void ProdutoSelecionarController::filter(const std::optional<QString> &texto) {
    Carregando c(isLoading);
    produtosDisplayed = filtrarProdutosPorTexto(produtos, texto, [](const ProdutoSelecionarStorePtr &e) { return &e->produto; });
}

bool ProdutoSelecionarController::setOnChanged() {
    onChanged = true;
    return true;
}

void ProdutoSelecionarController::adicionarNovo(const ProdutoDto &produto) {
    auto e = std::make_shared<ProdutoSelecionarStore>(produto, true, false);
    produtos << e;
    auto shown = produtosDisplayed.value();
    shown << e;
    produtosDisplayed = shown;
}

ProdutosSelecionar ProdutoSelecionarController::resultado() const {
    ProdutosSelecionar out;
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

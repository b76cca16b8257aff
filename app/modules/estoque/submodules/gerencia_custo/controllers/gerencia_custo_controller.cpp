/*
 * Turns the items of a stock entry into one cost row per product and hands those rows, with the
 * entry, to the finalisation service. load has to run first, since it sets the entry and the full
 * row list that saving and filtering read. The displayed list holds the same row pointers as the
 * full one, so a price edited in a visible row is the price that save sends, and hidden rows are
 * sent as well.
 */
#include "app/modules/estoque/submodules/gerencia_custo/controllers/gerencia_custo_controller.h"

#include "platform/observable/observable.h"

#include <map>

void GerenciaCustoController::load(EntradaStorePtr entrada) {
    entrada_ = std::move(entrada);
    // A page opened again before the last one was destroyed gets the same
    // controller: its rows start over.
    gerenciaCustos_.clear();
    apenasComPrecoCustoAlterado_ = false;
    // Items grouped by product (an item without one is a group of its own),
    // groups in order of first appearance.
    std::vector<QString> ordem;
    std::map<QString, std::vector<EntradaItemPtr>> grupos;
    for (const auto &item : entrada_->itens.value()) {
        const auto p = item->produto.value();
        // The prefixes keep a product and an item that carry the same id in separate groups.
        const QString chave = p ? QStringLiteral("p:") + p->base.id.value_or(QString())
                                : QStringLiteral("i:") + item->base.id.value_or(QString());
        if (!grupos.count(chave)) ordem.push_back(chave);
        grupos[chave].push_back(item);
    }
    QList<GerenciaCustoPtr> iguais;
    for (const QString &chave : ordem) {
        EntradaItemPtr escolhido;
        for (const auto &item : grupos[chave]) {
            // A group without a product leaves escolhido null and gives no row below.
            if (!item->produto.value()) continue;
            // Among equal highest costs the last one is taken.
            if (!escolhido || !(escolhido->precoCusto.value() > item->precoCusto.value())) escolhido = item;
        }
        if (!escolhido) continue;
        gerenciaCustos_ << montarGerenciaCustos(*escolhido);
        // Only items at another cost are listed: with costs 10, 12 and 12 the last 12 becomes the
        // row, the 10 goes to iguais and the other 12 to neither.
        for (const auto &item : grupos[chave])
            if (item->base.id != escolhido->base.id && item->produto.value() &&
                item->precoCusto.value() != escolhido->precoCusto.value())
                iguais << montarGerenciaCustos(*item);
    }
    observable::Action batch;
    gerenciaCustosItensIguais = iguais;
    gerenciaCustosDisplay = gerenciaCustos_;
}

GerenciaCustoPtr GerenciaCustoController::montarGerenciaCustos(const EntradaItemStore &item) {
    // Two clones are needed: antigo keeps the registered cost and price for comparison, while novo
    // takes the new cost and has its sale price worked out from the margin. The entry's own
    // product stays unchanged.
    std::shared_ptr<ProdutoStore> antigo(item.produto.value()->clone());
    std::unique_ptr<ProdutoStore> novo = item.produto.value()->clone();
    novo->precoCusto = item.precoCusto.value();
    novo->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::Margem);
    return std::make_shared<GerenciaCustoStore>(novo->margem.value(), item.precoCusto.value(), novo->precoVenda.value(),
                                                std::move(antigo));
}

void GerenciaCustoController::setApenasComPrecoCustoAlterado(bool valor) {
    observable::Action batch;
    apenasComPrecoCustoAlterado_ = valor;
    // Built from the full list and not from what is shown, so switching the filter off brings the
    // hidden rows back in their order.
    QList<GerenciaCustoPtr> display;
    for (const auto &g : gerenciaCustos_)
        if (!valor || g->temAlteracaoPrecoCusto.value()) display << g;
    gerenciaCustosDisplay = display;
}

EstoqueFinalizacaoEntradaDto GerenciaCustoController::save() {
    const auto [custos, entrada] = prepararFinalizacao();
    // If this throws, the line below is skipped and the displayed rows stay as they were.
    EstoqueFinalizacaoEntradaDto resultado = service_->finalizar(custos, entrada);
    concluirFinalizacao();
    return resultado;
}

std::pair<std::vector<GerenciaCustoDto>, EntradaDto> GerenciaCustoController::prepararFinalizacao() const {
    std::vector<GerenciaCustoDto> custos;
    for (const auto &g : gerenciaCustos_) custos.push_back(g->toDto());
    return {custos, entrada_->toDto()};
}

void GerenciaCustoController::concluirFinalizacao() { gerenciaCustosDisplay = gerenciaCustos_; }

// Empty when the product's items all share one cost; the item chosen for the row is not among the
// results.
QList<GerenciaCustoPtr> GerenciaCustoController::itensIguaisDe(const QString &idProduto) const {
    QList<GerenciaCustoPtr> out;
    for (const auto &g : gerenciaCustosItensIguais.value())
        if (g->idProduto() == idProduto) out << g;
    return out;
}

QString GerenciaCustoController::toString() const {
    QStringList display, iguais;
    for (const auto &g : gerenciaCustosDisplay.value()) display << g->toString();
    for (const auto &g : gerenciaCustosItensIguais.value()) iguais << g->toString();
    return QStringLiteral("gerenciaCustosDisplay: [%1]\ngerenciaCustosItensIguais: [%2]\napenasComPrecoCustoAlterado: %3")
        .arg(display.join(QStringLiteral(", ")), iguais.join(QStringLiteral(", ")),
             observable::valueText(apenasComPrecoCustoAlterado_.value()));
}

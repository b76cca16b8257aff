/*
 * Holds the working copy behind the linking form: the product, its supplier link and the typed
 * quantity live in observable or plain members here, while the page's item changes only when a
 * step completes. setEntradaItemStore must run first, as the other steps read the item it stores.
 * Registering, linking and saving a factor then follow one path: take DTO snapshots, call the
 * service through `executar`, and copy the outcome to the controller and the item. A throw from
 * the service therefore leaves both as they were. Display texts and decimals are derived from
 * these members and need no call to refresh.
 */
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produto_nota_fiscal_controller.h"

#include "app/modules/estoque/components/grupo_produto.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/observable/observable.h"

#include <algorithm>

namespace {

std::shared_ptr<ProdutoStore> store(const ProdutoDto &p) { return std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(p)); }

}  // namespace

ProdutoNotaFiscalController::ProdutoNotaFiscalController(std::shared_ptr<IEntradaNotaFiscalCompraService> service,
                                                         std::shared_ptr<ProdUnidadeService> unidades,
                                                         std::shared_ptr<ProdGrupoService> grupos,
                                                         std::shared_ptr<IProdutoFornecedorService> links)
    : executar([](const QString &, const std::function<void()> &t) { t(); }),
      service_(std::move(service)),
      unidades_(std::move(unidades)),
      grupos_(std::move(grupos)),
      links_(std::move(links)) {
    produto = std::shared_ptr<ProdutoStore>(ProdutoStore::novo());
    // A product counts as found once it carries a creation date; a draft built from the invoice
    // has none, so it shows as not found even though `produto` is not null.
    observable::bind(produtoNaoEncontradoVisible, [this] {
        const auto p = produto.value();
        return !p || !p->base.dataHoraCriado;
    });
    // Reads the product's decimals only while there is one: a reaction, as a
    // binding cannot be trusted with a read that changes.
    derivados_ << observable::derive(numeroCasasDecimaisQuantidade, [this] {
        const auto p = produto.value();
        // The larger precision wins, so neither side loses digits: a quantity with 1 decimal for a
        // product kept with 3 shows 3.
        return std::max(numeroCasasDecimais.value(), p ? p->numeroCasasDecimaisEstoque.value() : 0);
    });
    observable::bind(quantidadeProdutoEntradaDisplay,
        [this] { return ext::numberFormat(quantidade.value(), numeroCasasDecimaisQuantidade.value()); });
}

void ProdutoNotaFiscalController::setEntradaItemStore(EntradaItemPtr item) {
    item_ = std::move(item);
    const auto &v = item_->notaFiscalCompraProduto;
    {
        // Groups the writes so that observers don't react to the new quantity beside the previous
        // item's product or decimals.
        observable::Action lote;
        quantidade = item_->quantidade.value();
        numeroCasasDecimais = ext::getQtdDecimals(item_->quantidade.value());
        // A linked item shares its own store with the form, so edits reach it directly. An
        // unlinked one gets a draft held only here: `item_->produto` stays null until the product
        // is registered or linked.
        produto = item_->produto.value() ? item_->produto.value() : criarProdutoDaNota();
        quantidadeProdutoNotaFiscalDisplay = v ? ext::numberFormat(v->qtd(), v->qtdCasasDecimais()) : ext::numberFormat(0, 0);
        unidadeProdutoNotaFiscalDisplay = v ? v->unidade() : QString();
    }
    produtoFornecedor = item_->produtoFornecedor;
}

std::shared_ptr<ProdutoStore> ProdutoNotaFiscalController::criarProdutoDaNota() const {
    return store(service_->criarProdutoDaNota(item_->toDto()));
}

void ProdutoNotaFiscalController::configPadrao() {
    const QString descricaoUnidade = item_->descricaoUnidadeNotaFiscal();
    std::optional<ProdUnidadeDto> unidade;
    std::optional<ProdGrupoDto> grupo;
    // The work captures locals by reference, so `executar` must not return before it has finished.
    // Only the lookups run inside; the product store is touched afterwards.
    executar(QStringLiteral("Carregando configurações padrões do produto..."), [&] {
        unidade = unidades_->getUnidadeFromDescricao(descricaoUnidade);
        grupo = grupos_->getGrupoPadrao();
    });
    const auto p = produto.value();
    if (grupo) {
        p->prodGrupo = *grupo;
        // The subgroup is filled in only when there is no choice to make; with two or more, or
        // none, it stays as it was.
        if (grupo->prodSubgrupos.size() == 1) p->prodSubgrupo = grupo->prodSubgrupos.front();
    }
    if (unidade) p->setProdUnidade(*unidade);
}

void ProdutoNotaFiscalController::setQuantidade(double valor) {
    quantidade = valor;
    const auto p = produto.value();
    // Clearing the field drops the decimals of the old quantity: after one with 3 decimals, a 0
    // for a product kept in whole units shows none. Other values leave the precision alone, and so
    // does a product whose unit isn't a stored one.
    if (valor == 0 && p && p->prodUnidade.value().fields.dataHoraCriado) numeroCasasDecimais = p->numeroCasasDecimaisEstoque.value();
}

EntradaItemDto ProdutoNotaFiscalController::registro() const {
    EntradaItemDto r = item_->toDto();
    r.quantidade = quantidade.value();
    return r;
}

double ProdutoNotaFiscalController::custoPor(double qtd) const {
    const auto &v = item_->notaFiscalCompraProduto;
    // A quantity of nothing leaves the cost as it was rather than infinite.
    if (!v) return item_->precoCusto.value();
    // A line cost of 120.00 over 12 units gives 10.00 each; the item's current cost goes along as
    // the fallback.
    return EntradaNotaFiscalCompraService::custoUnitario(v->precoCusto(), qtd, item_->precoCusto.value());
}

LinkDaLinha ProdutoNotaFiscalController::linkParaProduto(const ProdutoDto &escolhido) const {
    if (escolhido.fields.id == produto.value()->base.id) return {};
    const auto &v = item_->notaFiscalCompraProduto;
    if (!v) return {};
    return service_->linkDoProduto(*v, escolhido.fields.id.value_or(QString()));
}

std::optional<double> ProdutoNotaFiscalController::quantidadeProposta() const {
    const auto proposto = item_ ? item_->linkProposto.value() : std::nullopt;
    if (!proposto || !item_->notaFiscalCompraProduto) return std::nullopt;
    const auto p = produto.value();
    // Computed from the item's own record rather than the typed quantity, so typing in the form
    // doesn't move the offer.
    return EntradaNotaFiscalCompraService::truncarDecimal(service_->aplicarFatorConversao(item_->toDto(), *proposto),
                                                          p ? p->numeroCasasDecimaisEstoque.value() : 0);
}

void ProdutoNotaFiscalController::usarProposta() {
    const auto q = quantidadeProposta();
    if (!q) return;
    // Fills in the form only. The item keeps its proposal, and pendenciaGerenciaCusto keeps
    // listing it, until a save clears it.
    setQuantidade(*q);
    setFormChanged(true);
}

void ProdutoNotaFiscalController::vincularProduto(const ProdutoDto &escolhido, const LinkDaLinha &achado) {
    const auto &link = achado.link;
    EntradaItemDto r = item_->toDto();
    // A confirmed link sets the quantity by its factor, replacing what was typed; without one the
    // typed quantity stands.
    const double qtd = link ? service_->aplicarFatorConversao(r, *link) : quantidade.value();
    r.quantidade = qtd;
    ProdutoComFornecedor feito;
    executar(QStringLiteral("Salvando produto..."), [&] { feito = service_->vincularProduto(r, escolhido, link); });
    produto = store(feito.produto);
    produtoFornecedor = feito.produtoFornecedor;
    // Comes after the new product is in place, because a zero quantity takes its decimals from
    // that product.
    setQuantidade(qtd);
    {
        observable::Action lote;
        item_->produto = produto.value();
        item_->produtoFornecedor = feito.produtoFornecedor;
        item_->quantidade = qtd;
        item_->precoCusto = custoPor(qtd);
        // A factor whose unit cannot be told is only offered: the line asks.
        item_->linkProposto = link ? std::nullopt : achado.proposta;
    }
    item_->analytics.vinculadoManualmente = true;
}

void ProdutoNotaFiscalController::desvincularProduto() {
    // A draft was never linked, so the service is skipped and only the local state is reset.
    if (!produtoNaoEncontradoVisible.value()) {
        const EntradaItemDto r = item_->toDto();
        ProdutoDto p = produto.value()->toDto();
        executar(QStringLiteral("Desvinculando..."), [&] { service_->desvincularProduto(r, p); });
    }
    const double qtdTrib = item_->notaFiscalCompraProduto ? item_->notaFiscalCompraProduto->qtdTrib() : 0;
    {
        observable::Action lote;
        // The item is cleared before criarProdutoDaNota runs below, since the new draft is built
        // from the item's record.
        item_->produto = nullptr;
        item_->produtoFornecedor.reset();
        item_->linkProposto = std::nullopt;
        item_->quantidade = qtdTrib;
    }
    // Set ahead of setQuantidade, which may replace it when the taxable quantity is zero.
    numeroCasasDecimais = ext::getQtdDecimals(qtdTrib);
    produto = criarProdutoDaNota();
    produtoFornecedor.reset();
    setQuantidade(qtdTrib);
    item_->analytics = EntradaItemAnalytics{};
}

void ProdutoNotaFiscalController::cadastrarProduto() {
    // The item still holds its old quantity at this point, so the service receives a copy with the
    // typed one.
    const EntradaItemDto r = registro();
    const ProdutoDto p = produto.value()->toDto();
    ProdutoComFornecedor feito;
    executar(QStringLiteral("Cadastrando produto..."), [&] { feito = service_->cadastrarProduto(r, p); });
    // The draft gives way to a store built from what the service returned, which the item then
    // shares.
    produto = store(feito.produto);
    produtoFornecedor = feito.produtoFornecedor;
    {
        observable::Action lote;
        item_->produto = produto.value();
        item_->produtoFornecedor = feito.produtoFornecedor;
        item_->linkProposto = std::nullopt;
        item_->quantidade = quantidade.value();
        item_->precoCusto = custoPor(quantidade.value());
    }
    item_->analytics = EntradaItemAnalytics{};
}

void ProdutoNotaFiscalController::salvarFatorConversao() {
    const EntradaItemDto r = registro();
    const ProdutoDto p = produto.value()->toDto();
    // Works on a copy, so a failure while building or saving the link leaves the current one
    // untouched.
    std::optional<ProdutoFornecedorDto> link = produtoFornecedor;
    executar(QStringLiteral("Salvando produto..."), [&] {
        if (!link) link = service_->montarProdutoFornecedor(r, p);
        link = service_->salvarFatorConversao(r, *link);
    });
    produtoFornecedor = link;
    {
        observable::Action lote;
        item_->produtoFornecedor = link;
        // The saved factor answers the pending question, so the offer is withdrawn along with it.
        item_->linkProposto = std::nullopt;
        item_->quantidade = quantidade.value();
        item_->precoCusto = custoPor(quantidade.value());
    }
}

bool ProdutoNotaFiscalController::setGrupo(const ProdGrupoDto &grupo) { return grupo_produto::setGrupo(*produto.value(), grupo); }

void ProdutoNotaFiscalController::setSubgrupo(const ProdSubgrupoDto &subgrupo) {
    grupo_produto::setSubgrupo(*produto.value(), subgrupo);
}

QString ProdutoNotaFiscalController::toString() const {
    QStringList l;
    l << QStringLiteral("formChanged: ") + observable::valueText(formChanged.value())
      << QStringLiteral("produto: ") + (produto.value() ? produto.value()->descricao.value() : QStringLiteral("null"))
      << QStringLiteral("produtoFornecedor: ") + (produtoFornecedor ? observable::valueText(produtoFornecedor->quantidadeProduto) : QStringLiteral("null"))
      << QStringLiteral("quantidade: ") + observable::valueText(quantidade.value())
      << QStringLiteral("produtoNaoEncontradoVisible: ") + observable::valueText(produtoNaoEncontradoVisible.value())
      << QStringLiteral("numeroCasasDecimaisQuantidade: ") + observable::valueText(numeroCasasDecimaisQuantidade.value())
      << QStringLiteral("quantidadeProdutoEntradaDisplay: ") + quantidadeProdutoEntradaDisplay.value()
      << QStringLiteral("quantidadeProdutoNotaFiscalDisplay: ") + quantidadeProdutoNotaFiscalDisplay.value()
      << QStringLiteral("unidadeProdutoNotaFiscalDisplay: ") + unidadeProdutoNotaFiscalDisplay.value();
    return l.join(QLatin1Char('\n'));
}

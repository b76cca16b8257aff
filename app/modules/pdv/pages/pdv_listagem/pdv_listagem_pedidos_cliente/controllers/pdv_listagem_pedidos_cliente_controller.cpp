/*
 * Loads a customer's sales and the product register, tells how a composition's flavours differ
 * from that register, and builds a refreshed copy of a sale. A copy takes two calls in order:
 * `atualizarVenda` clones the items with today's values and sets aside those it cannot refresh,
 * then `prepararCopia` drops what must not be copied and recomputes the compositions that stay.
 * Products are found through an index by id, rebuilt when `produtos` changes.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/controllers/pdv_listagem_pedidos_cliente_controller.h"

#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/exceptions/app_exception.h"

#include <QSet>

#include <cmath>

namespace {

// Record ids, an absent one among them.
struct Ids {
    QSet<QString> ids;
    // Absent ids match each other: after one is inserted, `contains` is true for any record
    // without an id.
    bool semId = false;
    void insert(const std::optional<QString> &id) {
        if (id) ids.insert(*id);
        else semId = true;
    }
    bool contains(const std::optional<QString> &id) const { return id ? ids.contains(*id) : semId; }
    bool vazio() const { return ids.isEmpty() && !semId; }
};

}  // namespace

PdvListagemPedidosClienteController::Dependencias PdvListagemPedidosClienteController::doPdv(PdvController &pdv,
                                                                                            Dependencias base) {
    // Read at each call, so a change of the counter's setting applies without building the
    // controller again.
    base.apenasProdutosComEstoque = [&pdv] { return pdv.apenasProdutosComEstoque; };
    base.recalcularItensMultissabor = [&pdv](const ComposicaoPtr &c) { pdv.recalcularItensMultissabor(c); };
    return base;
}

PdvListagemPedidosClienteController::PdvListagemPedidosClienteController(Dependencias dependencias)
    : d_(std::move(dependencias)) {
    // `indexar_` must keep the handle: dropping it ends the notifications and leaves the index
    // with positions of an older list.
    indexar_ = produtos.addNotifier([this] {
        // Positions in the old list mean nothing in the new one, so the index restarts empty.
        // Products without an id are left out and cannot be found.
        indiceProdutos_.clear();
        const auto &lista = produtos.value();
        indiceProdutos_.reserve(qsizetype(lista.size()));
        // The first of an id, as a search from the start finds it.
        for (size_t i = 0; i < lista.size(); ++i)
            if (lista[i].fields.id && !indiceProdutos_.contains(*lista[i].fields.id)) indiceProdutos_.insert(*lista[i].fields.id, i);
    });
}

void PdvListagemPedidosClienteController::load(const QString &idCliente,
                                               const std::function<void(const QString &)> &erro) {
    loading = true;
    try {
        // The sales are gathered in a local list and assigned at once, so a failure halfway leaves
        // `vendas` as it was. A failure in the products read comes later and keeps the new sales.
        QList<VendaPtr> lidas = vendas.value();
        for (const auto &dto : d_.vendaService->getVendasPorCliente(idCliente)) lidas.append(VendaStoreFactory::fromDto(dto));
        vendas = lidas;
        produtos = d_.produtoService->getAllProdutos();
    } catch (const std::exception &e) {
        // Called while `loading` is still true; it turns false only after `erro` returns.
        if (erro) erro(exceptionText(e));
    }
    loading = false;
}

// The pointer leads into the vector held by `produtos` and dangles once that property is assigned
// again: use it at once, do not store it. Null means the id is not in the register as last loaded.
const ProdutoDto *PdvListagemPedidosClienteController::produto(const QString &id) const {
    const auto it = indiceProdutos_.constFind(id);
    return it == indiceProdutos_.cend() ? nullptr : &produtos.value()[*it];
}

bool PdvListagemPedidosClienteController::temSaboresDeletados(const VendaItemComposicaoStore &composicao) const {
    for (const auto *sabor : composicao.itens.value())
        if (!produto(sabor->idProduto)) return true;
    return false;
}

// A flavour missing from the register is passed over here; `temSaboresDeletados` is the one that
// reports it.
bool PdvListagemPedidosClienteController::temSaboresComPrecosZerado(const VendaItemComposicaoStore &composicao) const {
    for (const auto *sabor : composicao.itens.value())
        if (const auto *p = produto(sabor->idProduto); p && p->precoVenda == 0) return true;
    return false;
}

// A flavour sold at 10.00 and now at 10.02 is unchanged, at 10.03 it is changed. The 1e-9 keeps
// floating-point error from turning an exact 0.02 into a change.
bool PdvListagemPedidosClienteController::temSaboresComPrecoAlterado(const VendaItemComposicaoStore &composicao) const {
    // Flavour prices come out of a split, so a cent or two is not a change.
    for (const auto *sabor : composicao.itens.value())
        if (const auto *p = produto(sabor->idProduto); p && std::abs(sabor->valorUnitario.value() - p->precoVenda) > 0.02 + 1e-9)
            return true;
    return false;
}

// Takes the price of the first option whose description equals the complement's. When the group or
// the option is not found, the old price stays.
void PdvListagemPedidosClienteController::atualizarPrecoComplemento(VendaItemComplementoItemStore &complemento) {
    const QString idGrupo = complemento.idComplemento.value_or(QString());
    auto grupo = std::find_if(complementos_.begin(), complementos_.end(),
                              [&](const ProdComplementoDto &g) { return g.fields.id == idGrupo; });
    // A group read once is kept in `complementos_` and serves later complements and copies; one
    // that was not found is asked for again.
    if (grupo == complementos_.end()) {
        const auto lido = d_.complementoPorId ? d_.complementoPorId(idGrupo) : std::nullopt;
        if (!lido) return;
        complementos_.push_back(*lido);
        // `push_back` may move the vector, so the iterator is taken again.
        grupo = complementos_.end() - 1;
    }
    for (const auto &opcao : grupo->itens)
        if (opcao.descricao.value_or(QString()) == complemento.descricao.value()) {
            complemento.preco = opcao.preco;
            return;
        }
}

// Cancelled items are left out, items without a usable product go to `itensNaoAtualizados`, and
// the rest enter the new sale with today's values. Items whose price is now 0 stay in for the
// moment, so that the caller can ask the user before `prepararCopia` removes them.
VendaAtualizadaParams PdvListagemPedidosClienteController::atualizarVenda(const VendaStore &antiga) {
    VendaStore::Dados dados;
    dados.base = antiga.base.value();
    dados.observacao = antiga.observacao.value();
    dados.tipoVenda = antiga.tipoVenda.value();
    VendaAtualizadaParams r;
    r.venda = std::make_shared<VendaStore>(false, antiga.versao.value(), std::move(dados));
    r.origem = VendaStoreFactory::fromDto(antiga.toDto());
    const bool apenasComEstoque = d_.apenasProdutosComEstoque();
    for (const auto &item : r.origem->itens.value()) {
        if (item->cancelado.value()) continue;
        auto copia = item->clone();
        for (const auto &c : copia->complementoItens()) atualizarPrecoComplemento(*c);
        const ProdutoDto *p = produto(copia->idProduto);
        // Flavours of a composition are exempt from the stock check. For the others, with the
        // setting on, a stock of 0 or below is out and 0.5 is enough.
        const bool semEstoque = apenasComEstoque && !copia->composicao && p && !(p->qtdEstoque > 0);
        if (!p || semEstoque) {
            r.itensNaoAtualizados.append(copia);
            continue;
        }
        copia->descricao = p->descricao;
        copia->descricaoUnidade = p->prodUnidade.descricao.value_or(QString());
        copia->casasDecimaisUnidade = p->prodUnidade.numeroCasasDecimais.value_or(0);
        copia->precoCustoUnitario = p->precoCusto;
        copia->outrosCustosUnitario = p->outrosCustos;
        copia->margem = p->margem;
        copia->valorUnitario = p->precoVenda;
        // The percentage discount of the old sale does not carry over to today's price.
        copia->descontoPercentual = 0;
        r.venda->adicionarItem(copia);
    }
    return r;
}

// Changes the sale in `params` in place. A composition still lists flavours that the first loop
// took out of the sale, which is how one flavour priced 0 condemns the whole composition.
void PdvListagemPedidosClienteController::prepararCopia(VendaAtualizadaParams &params) {
    auto &venda = *params.venda;
    QList<VendaItemPtr> itens;
    for (const auto &i : venda.itens.value())
        if (i->valorUnitario.value() != 0) itens.append(i);
    venda.itens = itens;
    // Sets of what was not refreshed and of what is in the copy: a pass each, not one per flavour.
    Ids naoAtualizados;
    for (const auto &i : params.itensNaoAtualizados) naoAtualizados.insert(i->base.value().id);
    // Membership goes by address, not by id: only the very objects in the copy count.
    QSet<const VendaItemStore *> naCopia;
    for (const auto &i : itens) naCopia.insert(i.get());
    Ids descartadas;
    for (const auto &composicao : venda.composicoes()) {
        const auto sabores = composicao->itens.value();
        // Flavours at 0 and 20 discard the composition whole; at 18 and 20 it stays, unless one of
        // them was not refreshed.
        const bool descartar = std::any_of(sabores.begin(), sabores.end(), [&](const VendaItemStore *s) {
            return s->valorUnitario.value() == 0 || naoAtualizados.contains(s->base.value().id);
        });
        if (descartar) {
            descartadas.insert(composicao->base.id);
            continue;
        }
        // Only the copied flavours stay: the skipped ones die with the old sale's copy.
        QList<VendaItemStore *> copiados;
        for (auto *sabor : sabores)
            if (naCopia.contains(sabor)) copiados.append(sabor);
        composicao->itens = copiados;
        // The list must be trimmed first, or the recalculation would receive the flavours that are
        // not copied.
        d_.recalcularItensMultissabor(composicao);
    }
    if (descartadas.vazio()) return;
    QList<VendaItemPtr> restantes;
    // Items of a discarded composition go even when they have a price; items outside a composition
    // stay.
    for (const auto &i : venda.itens.value())
        if (!i->composicao || !descartadas.contains(i->composicao->base.id)) restantes.append(i);
    venda.itens = restantes;
}

QString PdvListagemPedidosClienteController::toString() const {
    return QStringLiteral("PdvListagemPedidosClienteController{loading: %1, vendas: %2, produtos: %3}")
        .arg(loading.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(vendas.value().size())
        .arg(produtos.value().size());
}

// The counter's refinements of sale items: add-ons, multi-flavour items,
// item discounts and the attendant written on new items.

#include "app/app_controller.h"
#include "app/modules/pdv/components/complementos/complementos_contexto.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <algorithm>

// The pointer leads into produtos_ itself, so what a caller writes stays on the loaded product. It
// must not be kept across a change of that list.
ProdutoDto *PdvController::produtoCarregado(const QString &id) {
    for (auto &p : produtos_)
        if (p.fields.id == id) return &p;
    return nullptr;
}

// The multi-flavour product of a composition, looked up in the whole loaded
// list so that a search or group filter hiding it does not break the item.
ProdutoDto *PdvController::produtoMultissaborDaComposicao(const VendaItemComposicaoStore &composicao) {
    if (!composicao.idProduto) return nullptr;
    ProdutoDto *p = produtoCarregado(*composicao.idProduto);
    // A product that is loaded but of another type gives null as well, so callers handle missing
    // and unsuitable products in one test.
    return p && p->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor ? p : nullptr;
}

// Without a subgroup or without the service the list is empty, not an error. The sort is stable:
// entries that compare equal keep the order the service gave.
QList<ComplementoItemPtr> PdvController::getComplementoItens(const std::optional<QString> &idSubgrupo) {
    if (!idSubgrupo || !d_.prodComplementoService) return {};
    auto lista = VendaItemComplementoItemStoreFactory::fromComplementosDto(d_.prodComplementoService->getByIdSubgrupo(*idSubgrupo));
    std::stable_sort(lista.begin(), lista.end(), ordenarComplementos);
    return lista;
}

QString PdvController::getIdSubGrupo(const QString &idProduto) const {
    for (const auto &p : produtos_)
        if (p.fields.id == idProduto) {
            // A product without a subgroup leaves the loop and ends in the same exception as an
            // unknown product.
            if (!p.prodSubgrupo.fields.id) break;
            return *p.prodSubgrupo.fields.id;
        }
    throw AppException(QStringLiteral("Produto não encontrado."));
}

namespace {

// Compared by the two texts, not by id: a chosen entry and an offered one are the same when group
// description and own description both match.
bool mesmoComplemento(const ComplementoItemPtr &a, const ComplementoItemPtr &b) {
    return a->descricaoComplemento.value() == b->descricaoComplemento.value() && a->descricao.value() == b->descricao.value();
}

// Entries already in the result win over an offered twin. The search also covers what this loop
// has appended, so a pair of texts offered twice enters once.
void juntarOferecidos(QList<ComplementoItemPtr> &resultado, const QList<ComplementoItemPtr> &oferecidos) {
    for (const auto &o : oferecidos) {
        const bool existe =
            std::any_of(resultado.begin(), resultado.end(), [&](const ComplementoItemPtr &r) { return mesmoComplemento(r, o); });
        if (!existe) resultado.append(o);
    }
}

// The flavour lines of a composition, as the sale owns them.
QList<VendaItemPtr> itensDaComposicao(const VendaStore &venda, const VendaItemComposicaoStore &composicao) {
    QList<VendaItemPtr> r;
    // Matched by the address of the composition, so it must be the object the sale's items hold; a
    // copy with equal content finds no lines.
    for (const auto &i : venda.itens.value())
        if (i->composicao.get() == &composicao) r.append(i);
    return r;
}

}  // namespace

// Puts the ticked complements first, fills up with the offered ones and sorts the whole. The
// result consists of clones, so ticking or changing them does not touch the sale's item.
QList<ComplementoItemPtr> PdvController::carregarComplementos(const VendaItemPtr &item) {
    QList<ComplementoItemPtr> resultado;
    const auto &comp = item->composicao;
    if (!comp || comp->tipoProdutoComposicao != EnumTipoProdutoComposicao::multissabor) {
        // Throws when the product is not loaded or has no subgroup, so such an item gives an error
        // and not an empty list.
        const auto oferecidos = getComplementoItens(getIdSubGrupo(item->idProduto));
        for (const auto &c : item->complementoItensTodos.value())
            if (c->selecionado.value() && !c->deletado()) resultado.append(c);
        juntarOferecidos(resultado, oferecidos);
    } else {
        ProdutoDto *produto = produtoMultissaborDaComposicao(*comp);
        if (!produto) throw AppException(QStringLiteral("Produto não encontrado."));
        // The flavours are fetched on the first need and written to the loaded product, so later
        // calls find them there. value_or keeps the multi-flavour settings the product already
        // had.
        if (!produto->multissabor || produto->multissabor->produtosComposicao.empty()) {
            ProdMultissaborDto m = produto->multissabor.value_or(ProdMultissaborDto{});
            m.idProduto = produto->fields.id.value_or(QString());
            m.produtosComposicao = buscarProdutosMultissabor(*produto);
            produto->multissabor = m;
        }
        ProdComposicaoService::Itens sabores;
        for (const auto &i : itensDaComposicao(*venda.value(), *comp)) sabores.push_back(i);
        QList<ComplementoItemPtr> oferecidos;
        if (d_.prodComposicaoService)
            oferecidos = VendaItemComplementoItemStoreFactory::fromComplementosDto(
                d_.prodComposicaoService->montarComplementosMultissabor(*produto->multissabor, sabores));
        for (const auto &c : comp->complementosItens())
            if (c->selecionado.value()) resultado.append(c);
        juntarOferecidos(resultado, oferecidos);
    }
    std::stable_sort(resultado.begin(), resultado.end(), ordenarComplementos);
    QList<ComplementoItemPtr> copias;
    for (const auto &c : resultado) copias.append(c->clone());
    return copias;
}

bool PdvController::showDialogInformarComplementos(QWidget *ctx, const VendaItemPtr &item,
                                                   const QList<ComplementoItemPtr> &complementos) {
    return dialogos().informarComplementos(ctx, item, complementos);
}

std::vector<ProdComposicaoItemDto> PdvController::buscarProdutosMultissabor(const ProdutoDto &produto) {
    if (!d_.prodComposicaoItemService || !produto.fields.id) return {};
    return d_.prodComposicaoItemService->getByProdutoComposicao(*produto.fields.id);
}

void PdvController::adicionarMultissabor(QWidget *ctx, const ProdutoDto &produto) {
    const auto sabores = buscarProdutosMultissabor(produto);
    // An absent service or a product without id also gives an empty list, so these cases show the
    // same message.
    if (sabores.empty()) {
        dialogos().erro(ctx, QStringLiteral("Nenhum sabor cadastrado para este multissabor."));
        return;
    }
    ProdutoDto copia = produto;
    // A loaded product is updated first and then copied: carregarComplementos and
    // recalcularItensMultissabor look it up again later and need its flavours. A product outside
    // the loaded list gets them on the local copy alone.
    if (ProdutoDto *carregado = produto.fields.id ? produtoCarregado(*produto.fields.id) : nullptr) {
        ProdMultissaborDto m = carregado->multissabor.value_or(ProdMultissaborDto{});
        m.idProduto = carregado->fields.id.value_or(QString());
        m.produtosComposicao = sabores;
        carregado->multissabor = m;
        copia = *carregado;
    } else {
        ProdMultissaborDto m = copia.multissabor.value_or(ProdMultissaborDto{});
        m.produtosComposicao = sabores;
        copia.multissabor = m;
    }
    QList<VendaItemPtr> itens;
    // One candidate line of quantity 1 for each flavour that has a product. They go to the dialog;
    // nothing here puts them in the sale.
    for (const auto &s : sabores)
        if (s.produtoItem) itens.append(VendaItemStoreFactory::novo(*s.produtoItem, 1, venda.value()->base.value().id));
    dialogos().informarMultissabor(ctx, copia, itens);
    emit vendaAlterada();
}

void PdvController::recalcularItensMultissabor(const ComposicaoPtr &composicao) {
    if (!composicao) return;
    ProdutoDto *produto = produtoMultissaborDaComposicao(*composicao);
    if (!produto || !produto->multissabor || !d_.prodComposicaoService) return;
    ProdComposicaoService::Itens sabores;
    for (const auto &i : itensDaComposicao(*venda.value(), *composicao)) sabores.push_back(i);
    // Every flavour starts from 1 again, so a share left by an earlier calculation does not enter
    // the new one.
    for (const auto &i : sabores) i->setQtd(1);
    d_.prodComposicaoService->calcularValorQtdItensMultissabor(*produto->multissabor, sabores);
}

// True lets the discount pass without authorisation. That is the case without an application
// controller, for an admin, and for a discount that raises neither the reais nor the percentage
// the item already has.
bool PdvController::verificaDescontoItem(const VendaItemPtr &item, const DescontoDto &desconto) {
    if (!d_.appController || d_.appController->operadorAdmin()) return true;
    if (!(desconto.descontoReais > item->descontoReais()) && !(desconto.descontoPercentual > item->descontoPercentual.value()))
        return true;
    // Tried on a copy: the limit counts the item and sale discounts together.
    const VendaPtr copia = VendaStoreFactory::fromDto(venda.value()->toDto());
    for (const auto &i : copia->itens.value())
        if (i->base.value().id == item->base.value().id) i->descontoPercentual = desconto.descontoPercentual;
    const double maximo = d_.appController->descontoMaximoPorOperadorCaixa();
    // Rounded to cents before the comparison: 0.1 + 0.2 gives 0.30000000000000004, which would
    // exceed a limit of 0.30 without it.
    const double total = toRound(copia->valorTotalDescontoReaisItens() + copia->preco.descontoReaisTotal(), 2);
    if (total > copia->preco.valorMaximoDescontoReais(maximo)) return false;
    // The item's own percentage has a limit too. With a maximum of 10, a discount of 50 on a cheap
    // item fails here even though the total in reais passed.
    return !(desconto.descontoPercentual > maximo);
}

// A single item keeps the percentage, and the reais are written back into the caller's object. In
// a composition the percentage goes to the whole, and a multi-flavour one is recalculated
// afterwards because its lines share one price calculation.
void PdvController::setDescontoItem(DescontoDto &desconto, const VendaItemPtr &item) {
    if (!item->composicao) {
        desconto.descontoReais = PrecoUtils::calcularDescontoReais(desconto.valorTotal, desconto.descontoPercentual);
        item->descontoPercentual = desconto.descontoPercentual;
    } else {
        item->composicao->setDescontoPercentual(desconto.descontoPercentual);
        if (item->composicao->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor)
            recalcularItensMultissabor(item->composicao);
    }
    emit vendaAlterada();
}

void PdvController::adicionarOperadorNosItens(QWidget *ctx) {
    if (!d_.appController) return;
    const auto logado = d_.appController->operador.value();
    if (!logado) return;
    QList<VendaItemPtr> marcar;
    for (const auto &i : venda.value()->itens.value())
        if (!i->base.value().dataHoraCriado && !i->operador()) marcar.append(i);
    if (marcar.isEmpty()) return;
    OperadorDto atendente = *logado;
    if (isAtendimento() && !d_.appController->operadorAtendente()) {
        const auto escolhido = dialogos().selecionarAtendente(ctx);
        if (!escolhido) throw AppException(QStringLiteral("Para continuar selecione um atendente."));
        atendente = *escolhido;
    }
    // Lines are written only once the attendant is settled, so a dismissed choice, which throws
    // above, leaves them untouched.
    for (const auto &i : marcar) {
        i->setOperador(std::make_shared<VendaOperadorStore>(atendente.fields.id.value_or(QString()), atendente.nome));
        i->setComissaoPercentual(atendente.comissaoPercentual);
    }
}

QString PdvController::setSubtitulo(double minimo, double maximo) { return textoSubtituloComplementos(minimo, maximo); }

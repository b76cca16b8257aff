/*
 * Keeps the list of chosen flavours and turns it into sale items. Each addition or removal
 * replaces the observable list and then recalculates the price through the composition service, so
 * observers see the list change first. Saving runs in a fixed order: check the rules, find the
 * sale, ask for add-ons, copy these to each flavour, link the flavours to one composition, and
 * append them to the sale last.
 */
#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor_controller.h"

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/shared/exceptions/app_exception.h"

#include <algorithm>

InformarProdutosMultissaborController::InformarProdutosMultissaborController(
    std::shared_ptr<ProdComposicaoService> composicao, Pdv pdv)
    : composicao_(std::move(composicao)), pdv_(std::move(pdv)) {}

// A product without flavour settings gets default ones, so the composition service can be called
// in either case.
ProdMultissaborDto InformarProdutosMultissaborController::settings() const {
    return prodMultissabor.multissabor.value_or(ProdMultissaborDto{});
}

// 0 stands both for missing settings and for an unset limit; callers treat it as unlimited.
int InformarProdutosMultissaborController::limiteSabores() const {
    return prodMultissabor.multissabor ? prodMultissabor.multissabor->limiteSabores.value_or(0) : 0;
}

double InformarProdutosMultissaborController::qtdTotalAdicionada() const {
    double soma = 0;
    for (const auto &i : itensMultissabor.value()) soma += i->qtd.value();
    return soma;
}

// Strictly less, as it asks about one more entry: with a limit of 3, a total of 2 allows another
// and a total of 3 does not. adicionarSabor() doesn't check this, so callers ask first.
bool InformarProdutosMultissaborController::podeInserirSabores() const {
    return limiteSabores() == 0 || qtdTotalAdicionada() < limiteSabores();
}

double InformarProdutosMultissaborController::qtdSabor(const QString &idProduto) const {
    double soma = 0;
    for (const auto &i : itensMultissabor.value())
        if (i->idProduto == idProduto) soma += i->qtd.value();
    return soma;
}

// Keeps the pointer it is given and resets that item's base fields, so the caller must pass an
// item of its own, such as a clone.
void InformarProdutosMultissaborController::adicionarSabor(const VendaItemPtr &item) {
    item->base = BaseStoreFields();
    // The list is copied, changed and assigned back because assigning the property is what
    // notifies observers.
    auto lista = itensMultissabor.value();
    lista.append(item);
    itensMultissabor = lista;
    calcularValorTotalMultissabor();
}

void InformarProdutosMultissaborController::removerSabor(const VendaItemStore &item) {
    auto lista = itensMultissabor.value();
    auto it = std::find_if(lista.begin(), lista.end(), [&](const VendaItemPtr &i) { return i->idProduto == item.idProduto; });
    // With no entry of that product nothing is assigned, so no redraw or recalculation follows.
    if (it == lista.end()) return;
    lista.erase(it);
    itensMultissabor = lista;
    calcularValorTotalMultissabor();
}

double InformarProdutosMultissaborController::calcularValorTotalMultissabor() {
    const auto lista = itensMultissabor.value();
    const ProdComposicaoService::Itens itens(lista.begin(), lista.end());
    valorTotalMultissabor = composicao_->calcularValorTotalMultissabor(settings(), itens);
    return valorTotalMultissabor.value();
}

void InformarProdutosMultissaborController::validate() const {
    const auto lista = itensMultissabor.value();
    if (lista.isEmpty()) throw AppException(QStringLiteral("Nenhum sabor informado."));
    for (const auto &i : lista)
        if (i->valorTotalBruto() == 0) throw AppException(QStringLiteral("Os sabores devem ter o preço maior que zero."));
    // Counts entries, not distinct flavours: A, A, B against a limit of 2 is three entries and is
    // refused.
    if (limiteSabores() >= 1 && lista.size() > limiteSabores())
        throw AppException(QStringLiteral("A quantidade de sabores excedeu o limite do multissabor."));
}

bool InformarProdutosMultissaborController::save(QWidget *ctx) {
    validate();
    // Tests the callback before calling it, since calling an empty std::function throws. A missing
    // callback and a missing sale end in the same message.
    VendaStore *venda = pdv_.venda ? pdv_.venda() : nullptr;
    if (!venda) throw AppException(QStringLiteral("Nenhuma venda em andamento."));
    const ProdMultissaborDto config = settings();
    const auto lista = itensMultissabor.value();
    ProdComposicaoService::Itens itens(lista.begin(), lista.end());

    auto opcoes = VendaItemComplementoItemStoreFactory::fromComplementosDto(
        composicao_->montarComplementosMultissabor(config, itens));
    // A second confirmation after a refused add-on step starts from nothing.
    complementosSelecionados.clear();
    // The add-on dialog opens only if some option has a minimum above zero, but then offers all of
    // them. Minimums 0 and 0 skip it and leave the selection empty; 0 and 1 show both options.
    if (std::any_of(opcoes.begin(), opcoes.end(), [](const auto &o) { return o->limiteMinimo.value() > 0; })) {
        // This item only carries the options through the dialog and is never added to the sale.
        auto provisorio = VendaItemStoreFactory::novo(prodMultissabor, 1, venda->base.value().id);
        std::stable_sort(opcoes.begin(), opcoes.end(),
                         [](const auto &a, const auto &b) { return a->descricao.value() < b->descricao.value(); });
        provisorio->setComplementoItens(opcoes);
        // Leaving here is harmless to the sale: no flavour has been given add-ons or appended yet.
        // A missing callback counts as not confirmed.
        if (!pdv_.showDialogInformarComplementos || !pdv_.showDialogInformarComplementos(ctx, *provisorio, opcoes))
            return false;
        for (const auto &c : provisorio->complementoItens())
            if (c->selecionado.value()) complementosSelecionados.append(c);
    }

    // Each flavour needs its own copies because a copy records the id of the item it belongs to.
    // Three flavours with two add-ons make six copies; with none selected, each flavour gets an
    // empty list.
    for (const auto &item : itens) {
        QList<ComplementoItemPtr> copias;
        for (const auto &c : complementosSelecionados) {
            auto copia = c->clone();
            copia->base = BaseStoreFields();
            copia->idVendaItem = item->base.value().id;
            copias.append(copia);
        }
        item->setComplementoItens(copias);
    }

    // A single entry goes into the sale as an ordinary item without a composition. Two entries of
    // the same flavour still count as two.
    if (itens.size() >= 2) {
        composicao_->calcularValorQtdItensMultissabor(config, itens);
        auto composicao = std::make_shared<VendaItemComposicaoStore>();
        composicao->casasDecimaisUnidade = prodMultissabor.prodUnidade.numeroCasasDecimais.value_or(0);
        composicao->descricao = prodMultissabor.descricao;
        composicao->descricaoUnidade = prodMultissabor.prodUnidade.descricao;
        composicao->idPontoImpressaoConfig =
            prodMultissabor.pontoImpressao ? prodMultissabor.pontoImpressao->base().id : std::nullopt;
        composicao->idProduto = prodMultissabor.base().id;
        composicao->idVenda = venda->base.value().id;
        composicao->qtd = 1;
        composicao->tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        // The composition points to its items without owning them, while each item shares
        // ownership of the composition. Shared pointers both ways would form a cycle that is never
        // freed.
        QList<VendaItemStore *> partes;
        for (const auto &item : itens) partes.append(item.get());
        composicao->itens = partes;
        for (const auto &item : itens) item->composicao = composicao;
        itensMultissabor = QList<VendaItemPtr>(itens.begin(), itens.end());
    }
    // Appending comes last, so an exception in an earlier step leaves the sale without any of
    // these flavours.
    for (const auto &item : itens) venda->adicionarItem(item);
    return true;
}

QString InformarProdutosMultissaborController::toString() const {
    QStringList itens;
    for (const auto &i : itensMultissabor.value()) itens << QString::fromStdString(i->toString());
    return QStringLiteral("itensMultissabor: [%1],\nvalorTotalMultissabor: %2,\nlimiteSabores: %3,\nqtdTotalAdicionada: "
                          "%4,\npodeInserirSabores: %5\n    ")
        .arg(itens.join(QStringLiteral(", ")))
        .arg(valorTotalMultissabor.value())
        .arg(limiteSabores())
        .arg(qtdTotalAdicionada())
        .arg(podeInserirSabores() ? QStringLiteral("true") : QStringLiteral("false"));
}

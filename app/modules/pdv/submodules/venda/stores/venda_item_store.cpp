/*
 * Turns sale lines, their add-ons and their compositions from DTOs into observable stores and
 * back, sharing out the sale's discount, delivery fee and service charge among the lines on the
 * way out. Lines and compositions are linked both ways: a line shares ownership of its
 * composition, which lists its lines by raw pointer, so loading, cloning and destroying a line all
 * have to keep that list right. The stores also write themselves as text, and in comparison mode a
 * line writes a cached SHA-512 digest instead. The digest functions at the end serve that text,
 * whole or in pieces.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"

#include <openssl/evp.h>

#include <cmath>

// Stops NaN and infinity at the door, since one such quantity would spread through every total
// computed from it. Zero and negative quantities pass.
double quantidadeDoItem(double qtd) {
    if (!std::isfinite(qtd)) throw AppException(QStringLiteral("Quantidade inválida para o item da venda."));
    return qtd;
}

// The same gate for prices, used both when a line is loaded and when its price is set.
double valorUnitarioDoItem(double valor) {
    if (!std::isfinite(valor)) throw AppException(QStringLiteral("Valor unitário inválido para o item da venda."));
    return valor;
}

// ---- add-on --------------------------------------------------------------

std::shared_ptr<VendaItemComplementoItemStore> VendaItemComplementoItemStoreFactory::fromDto(const VendaItemComplementoItemDto &d) {
    auto s = std::make_shared<VendaItemComplementoItemStore>();
    s->base = baseStoreDe(d.base);
    s->idVendaItem = d.idVendaItem;
    s->idComplemento = d.idComplemento;
    s->descricao = d.descricao;
    s->preco = d.preco;
    s->descricaoComplemento = d.descricaoComplemento;
    // An absent limit is stored as 0 and toDto writes that 0 back, so the difference between
    // absent and 0 does not survive a round trip.
    s->limiteMinimo = d.limiteMinimoComplemento.value_or(0);
    s->limiteMaximo = d.limiteMaximoComplemento.value_or(0);
    s->selecionado = true;  // a saved add-on was chosen
    return s;
}

VendaItemComplementoItemDto VendaItemComplementoItemStore::toDto() const {
    VendaItemComplementoItemDto d;
    d.base = base.value().toBaseDtoFields();
    d.idVendaItem = idVendaItem;
    d.idComplemento = idComplemento;
    d.descricao = descricao.value();
    // The store may hold no price, but the DTO then gets 0.
    d.preco = preco.value().value_or(0);
    d.descricaoComplemento = descricaoComplemento.value();
    d.limiteMinimoComplemento = limiteMinimo.value();
    d.limiteMaximoComplemento = limiteMaximo.value();
    return d;
}

std::shared_ptr<VendaItemComplementoItemStore> VendaItemComplementoItemStore::clone() const {
    // Builds a separate add-on store, so later edits of the copy do not reach the original.
    auto s = std::make_shared<VendaItemComplementoItemStore>();
    s->base = base.value().clone();
    s->idVendaItem = idVendaItem;
    s->idComplemento = idComplemento;
    s->selecionado = selecionado.value();
    s->descricao = descricao.value();
    s->preco = preco.value();
    s->descricaoComplemento = descricaoComplemento.value();
    s->limiteMinimo = limiteMinimo.value();
    s->limiteMaximo = limiteMaximo.value();
    return s;
}

void VendaItemComplementoItemStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("base", base)
        .add("selecionado", selecionado)
        .add("descricao", descricao)
        .add("preco", preco)
        .add("descricaoComplemento", descricaoComplemento)
        .add("limiteMinimo", limiteMinimo)
        .add("limiteMaximo", limiteMaximo);
    t.fim();
}

QString textoComplementos(const QList<ComplementoItemPtr> &complementos, double qtd) {
    QStringList partes;
    for (const auto &c : complementos) {
        // Only the choice is tested here. Deleted add-ons are not filtered out, so callers pass
        // lists that no longer contain them.
        if (!c->selecionado.value()) continue;
        QString parte = QStringLiteral("*") + c->descricao.value();
        // The amount covers the whole quantity: a price of 2.50 with qtd 3 shows 7.50. A free
        // add-on appears by name alone.
        const double v = c->preco.value().value_or(0) * qtd;
        if (v > 0) parte += QStringLiteral(" ") + money(v);
        partes << parte;
    }
    return partes.join(QStringLiteral(", "));
}

namespace {
// Price of the chosen add-ons for one unit; callers apply the quantity. With 1.50 chosen, 2.00 not
// chosen and 3.00 chosen but deleted, the result is 1.50. An add-on without a price counts as 0.
double somaPrecosSelecionados(const QList<ComplementoItemPtr> &lista) {
    double soma = 0;
    for (const auto &c : lista)
        if (!c->deletado() && c->selecionado.value()) soma += c->preco.value().value_or(0);
    return toRound(soma, 2);
}
}  // namespace

// ---- line ----------------------------------------------------------------

VendaItemStore::VendaItemStore() : preco(*this) {}

VendaItemStore::~VendaItemStore() {
    // A line that goes away leaves its composition's list.
    if (composicao) {
        // The composition holds raw pointers, so a line left in the list would dangle. The list is
        // written back only if the line was in it: after clone() the copy has taken the slot, and
        // the original goes without notifying anyone.
        auto lista = composicao->itens.value();
        if (lista.removeAll(this) > 0) composicao->itens = lista;
    }
}

std::shared_ptr<VendaItemStore> VendaItemStoreFactory::fromDto(const VendaItemDto &dto, const ComposicaoPtr &comp) {
    // Checked before anything is built, because the three optionals are dereferenced below without
    // another test.
    if (!dto.idProduto || !dto.descricao || !dto.unidade)
        throw AppException(QStringLiteral("Item da venda sem produto, descrição ou unidade."));
    auto s = std::make_shared<VendaItemStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(dto.base);
    s->idProduto = *dto.idProduto;
    s->idVenda = dto.idVenda;
    s->descricao = *dto.descricao;
    s->descricaoUnidade = *dto.unidade;
    s->casasDecimaisUnidade = dto.casasDecimaisUnidade;
    s->precoCustoUnitario = dto.precoCustoUnitario.value_or(0);
    s->outrosCustosUnitario = dto.outrosCustosUnitario.value_or(0);
    s->margem = dto.margem.value_or(0);
    s->valorUnitario = valorUnitarioDoItem(dto.valorUnitario);
    s->qtd = quantidadeDoItem(dto.qtd);
    s->cancelado = dto.cancelado;
    s->observacao = dto.observacao;
    s->comissaoPercentual = dto.comissaoPercentual;
    s->idPedidoMenuDigital = dto.idPedidoMenuDigital;
    s->codigoPedidoMenuDigital = dto.codigoPedidoMenuDigital;
    s->idPontoImpressaoConfig = dto.idPontoImpressaoConfig;
    s->codigoPedido = dto.codigoPedido;
    s->dataHoraFinalizadoPreparoKds = dto.dataHoraFinalizadoPreparoKds;
    s->statusProducaoKds = dto.statusProducaoKds;
    // The percent only counts when it was entered.
    s->descontoPercentual = dto.informadoDescontoPercentualOuReais == true ? dto.descontoPercentual : 0.0;
    QList<ComplementoItemPtr> complementos;
    for (const auto &c : dto.vendaItemComplementoItems) complementos.append(VendaItemComplementoItemStoreFactory::fromDto(c));
    s->complementoItensTodos = complementos;
    if (dto.operador) s->operadorAtual = VendaOperadorStoreFactory::fromDto(*dto.operador);
    // A loaded line carries no transfer: the transfer belonged to its move.
    if (comp) {
        // Joining the composition comes last, so an exception from the checks above leaves its
        // list untouched. The list does not own the line: the caller must keep the returned
        // pointer, and setting composicao is what lets the destructor take the line out again.
        listaAdicionar(comp->itens, s.get());
        s->composicao = comp;
    }
    return s;
}

QList<ComplementoItemPtr> VendaItemStore::complementoItens() const {
    QList<ComplementoItemPtr> r;
    // Deleted add-ons stay in complementoItensTodos, and toDto still writes them; this is the view
    // without them, in the same order.
    for (const auto &c : complementoItensTodos.value())
        if (!c->deletado()) r.append(c);
    return r;
}

double VendaItemStore::valorComplementosProdutoUnitario() const {
    return somaPrecosSelecionados(complementoItensTodos.value());
}

QString VendaItemStore::itensComplementosComValoresCalculadosDisplay() const {
    return textoComplementos(complementoItens(), qtd.value());
}

double VendaItemStore::setQtd(std::optional<double> v) {
    // An absent quantity becomes 0. The check runs before the assignment, so a rejected value
    // leaves the old quantity in place.
    qtd = quantidadeDoItem(v.value_or(0));
    return qtd.value();
}

int VendaItemStore::setCasasDecimaisUnidade() {
    // Sets two decimal places whatever the line was loaded with; the quantity itself is not
    // rounded.
    casasDecimaisUnidade = 2;
    return 2;
}

std::optional<QString> VendaItemStore::setObservacao(std::optional<QString> v) {
    observacao = v;
    return v;
}

QList<ComplementoItemPtr> VendaItemStore::setComplementoItens(QList<ComplementoItemPtr> lista) {
    // Replaces the whole list, deleted add-ons included. A deleted add-on missing from `lista` is
    // therefore no longer written by toDto.
    complementoItensTodos = lista;
    return lista;
}

double VendaItemStore::setValorUnitario(double v) {
    // As with the quantity, a value that is not finite throws before the stored price changes.
    valorUnitario = valorUnitarioDoItem(v);
    return v;
}

double VendaItemStore::setComissaoPercentual(double v) {
    comissaoPercentual = v;
    return v;
}

std::shared_ptr<VendaOperadorStore> VendaItemStore::setOperador(std::shared_ptr<VendaOperadorStore> op) {
    operadorAtual = op;
    return op;
}

namespace {
double parcela(double montante, double totalItens, double liquidoItem) {
    // The line's share of a sale-wide amount, in proportion to its net total: a discount of 10
    // over items worth 200 gives a line of 50 a share of 0.05 * 50 = 2.50. A total of 0 would
    // divide by zero, so the share is 0 then. Each share is rounded on its own.
    const double razao = totalItens != 0 ? montante / totalItens : 0;
    return toRound(razao * liquidoItem, 2);
}
}  // namespace

VendaItemDto VendaItemStore::toDto(const RateioVenda &r) const {
    VendaItemDto d;
    // Calculated once, so that gross, discount and net in the DTO come from the same reading of
    // the line.
    const auto v = preco.calcular();
    const double liquido = v.valorTotalLiquido;
    const double desc = parcela(r.descontoReais, r.valorTotalLiquidoItens, liquido);
    const double entrega = parcela(r.taxaEntrega, r.valorTotalLiquidoItens, liquido);
    const double servico = parcela(r.taxasServico, r.valorTotalLiquidoItens, liquido);
    d.base = base.value().toBaseDtoFields();
    d.idProduto = idProduto;
    d.idVenda = idVenda;
    // Only the composition's id goes into the line's DTO; a line on its own leaves the field
    // unset.
    if (composicao) d.idVendaItemComposicao = composicao->base.id;
    d.descricao = descricao.value();
    d.unidade = descricaoUnidade.value();
    d.casasDecimaisUnidade = casasDecimaisUnidade.value();
    d.precoCustoUnitario = precoCustoUnitario.value();
    d.outrosCustosUnitario = outrosCustosUnitario.value();
    d.margem = margem.value();
    d.valorUnitario = valorUnitario.value();
    d.qtd = qtd.value();
    d.valorTotalBruto = v.valorTotalBruto;
    d.valorTotalComplementos = valorComplementosTotal();
    d.descontoPercentual = descontoPercentual.value();
    d.descontoReais = v.descontoReaisTotal;
    // Goes through the full list, so deleted add-ons are written as well.
    for (const auto &c : complementoItensTodos.value()) d.vendaItemComplementoItems.push_back(c->toDto());
    // fromDto ignores the percent unless this flag is true, so it is set even when the percent is
    // 0.
    d.informadoDescontoPercentualOuReais = true;
    d.valorTotalLiquido = liquido;
    d.descontoReaisOperacao = desc;
    d.taxaEntregaReaisOperacao = entrega;
    d.taxaServicoReaisOperacao = servico;
    // Here the sale-wide shares come in: a net of 50 with 2.50 of discount, 1.00 of delivery and
    // 5.00 of service gives 53.50. valorTotalLiquido above stays at 50.
    d.valorTotalOperacao = toRound(liquido - desc + entrega + servico, 2);
    d.cancelado = cancelado.value();
    d.observacao = observacao.value();
    if (auto op = operadorAtual.value()) d.operador = op->toDto();
    // Commission is taken on the line's own net, before the sale-wide shares: 10 percent of 50 is
    // 5.00 whatever discount the sale has.
    d.comissaoReais = toRound(liquido * comissaoPercentual.value() / 100, 2);
    d.comissaoPercentual = comissaoPercentual.value();
    if (itemTransferencia) d.vendaItemTransferencia = itemTransferencia->toDto();
    d.idPedidoMenuDigital = idPedidoMenuDigital;
    d.codigoPedidoMenuDigital = codigoPedidoMenuDigital;
    d.idPontoImpressaoConfig = idPontoImpressaoConfig;
    d.codigoPedido = codigoPedido;
    d.dataHoraFinalizadoPreparoKds = dataHoraFinalizadoPreparoKds;
    d.statusProducaoKds = statusProducaoKds;
    return d;
}

std::shared_ptr<VendaItemStore> VendaItemStore::clone() const {
    // The original's place is looked up by id before the copy exists. It stays -1 when there is no
    // composition or the line is not in its list.
    qsizetype posicao = -1;
    if (composicao) {
        const auto lista = composicao->itens.value();
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista[i]->base.value().id == base.value().id) {
                posicao = i;
                break;
            }
    }
    auto s = std::make_shared<VendaItemStore>();
    s->base = base.value().clone();
    s->idProduto = idProduto;
    s->idVenda = idVenda;
    s->descricao = descricao.value();
    s->descricaoUnidade = descricaoUnidade.value();
    s->casasDecimaisUnidade = casasDecimaisUnidade.value();
    s->precoCustoUnitario = precoCustoUnitario.value();
    s->outrosCustosUnitario = outrosCustosUnitario.value();
    s->margem = margem.value();
    s->valorUnitario = valorUnitario.value();
    s->qtd = qtd.value();
    s->cancelado = cancelado.value();
    QList<ComplementoItemPtr> complementos;
    // Add-ons are cloned one by one, so both lines can change theirs independently; the operator
    // further down is shared by pointer.
    for (const auto &c : complementoItensTodos.value()) complementos.append(c->clone());
    s->complementoItensTodos = complementos;
    s->observacao = observacao.value();
    s->operadorAtual = operadorAtual.value();
    s->comissaoPercentual = comissaoPercentual.value();
    s->descontoPercentual = descontoPercentual.value();
    if (itemTransferencia) s->itemTransferencia = itemTransferencia->clone();
    s->idPedidoMenuDigital = idPedidoMenuDigital;
    s->codigoPedidoMenuDigital = codigoPedidoMenuDigital;
    s->idPontoImpressaoConfig = idPontoImpressaoConfig;
    s->codigoPedido = codigoPedido;
    s->dataHoraFinalizadoPreparoKds = dataHoraFinalizadoPreparoKds;
    s->statusProducaoKds = statusProducaoKds;
    s->composicao = composicao;
    // The copy takes the original's slot instead of being appended. The order matters, since the
    // composition reads its cancelled state, and the add-ons of a multi-flavour unit, from the
    // first line. The list holds only a raw pointer, so the caller has to keep the returned copy
    // alive.
    if (posicao >= 0) {
        auto lista = composicao->itens.value();
        lista[posicao] = s.get();
        composicao->itens = lista;
    }
    return s;
}

void VendaItemStore::montarTexto(std::string &s) const {
    // Totals and add-on sums are worked out once and reused below rather than asked of the line
    // field by field. Names, order and values all shape the text, so changing any of them changes
    // the digest too.
    const auto v = preco.calcular();
    const auto todos = complementoItensTodos.value();
    const double complementosUnitario = somaPrecosSelecionados(todos);
    const auto naoDeletados = complementoItens();
    texto_store::Texto t(s);
    t.add("base", base)
        .add("descricao", descricao)
        .add("descricaoUnidade", descricaoUnidade)
        .add("casasDecimaisUnidade", casasDecimaisUnidade)
        .add("precoCustoUnitario", precoCustoUnitario)
        .add("outrosCustosUnitario", outrosCustosUnitario)
        .add("margem", margem)
        .add("valorUnitario", valorUnitario)
        .add("qtd", qtd)
        .add("cancelado", cancelado)
        .add("observacao", observacao)
        .add("comissaoPercentual", comissaoPercentual)
        .add("descontoPercentual", descontoPercentual)
        .add("complementoItens", naoDeletados)
        .add("complementoItensAll", todos)
        .add("operador", operadorAtual)
        .add("comissaoReais", toRound(v.valorTotalLiquido * comissaoPercentual.value() / 100, 2))
        .add("valorComplementosProdutoUnitario", complementosUnitario)
        .add("valorComplementosTotal", toRound(complementosUnitario * qtd.value(), 2))
        .add("valorTotalBruto", v.valorTotalBruto)
        .add("valorTotalLiquido", v.valorTotalLiquido)
        .add("temDesconto", temDesconto())
        .add("descontoReais", v.descontoReaisTotal)
        .add("itensComplementosComValoresCalculadosDisplay",
             naoDeletados.isEmpty() ? QString() : textoComplementos(naoDeletados, qtd.value()));
    t.fim();
}

VendaItemStore::FotoTexto VendaItemStore::foto() const {
    // Copies what montarTexto writes from. A field added there must be added here as well, or
    // appendTexto would keep an old digest when only that field changes.
    FotoTexto f;
    f.base = base.value().toBaseDtoFields();
    f.descricao = descricao.value();
    f.descricaoUnidade = descricaoUnidade.value();
    f.observacao = observacao.value();
    f.precoCustoUnitario = precoCustoUnitario.value();
    f.outrosCustosUnitario = outrosCustosUnitario.value();
    f.margem = margem.value();
    f.valorUnitario = valorUnitario.value();
    f.qtd = qtd.value();
    f.comissaoPercentual = comissaoPercentual.value();
    f.descontoPercentual = descontoPercentual.value();
    f.casasDecimaisUnidade = casasDecimaisUnidade.value();
    f.cancelado = cancelado.value();
    f.complementos = complementoItensTodos.value();
    // The photo holds add-ons by pointer, so an edit inside one would leave the list equal to
    // itself. The revision numbers make such an edit show; the operator below is handled the same
    // way.
    for (const auto &c : f.complementos) f.revisoesComplementos.push_back(c->revisao.revisao());
    f.operador = operadorAtual.value();
    if (f.operador) f.revisaoOperador = f.operador->revisao.revisao();
    return f;
}

void VendaItemStore::appendTexto(std::string &s) const {
    // Outside comparison mode the line writes its full text. The two forms are not comparable with
    // each other, so both sides of a comparison must be taken in the same mode.
    if (!texto_store::paraComparacao) {
        montarTexto(s);
        return;
    }
    // The change test only needs to know whether the line's text is the same:
    // its digest stands for it, taken again only when what it is written from changed.
    FotoTexto agora = foto();
    // The first call has no photo yet and always takes the digest.
    if (!fotoDigest_ || !(*fotoDigest_ == agora)) {
        // One buffer per thread keeps its capacity from line to line, so it has to be cleared
        // before each use.
        thread_local std::string texto;
        texto.clear();
        montarTexto(texto);
        const std::string d = texto_store::digest(texto);
        std::copy_n(d.begin(), std::min(d.size(), digest_.size()), digest_.begin());
        // Stored only after the digest was taken: if that throws, the old photo and old digest
        // still belong together and the next call tries again.
        fotoDigest_ = std::move(agora);
    }
    s.append(digest_.data(), digest_.size());
}

std::string VendaItemStore::toString() const {
    // Follows the mode of appendTexto, so in comparison mode this returns the digest's raw bytes
    // and not readable text.
    std::string s;
    appendTexto(s);
    return s;
}

// ---- composition ---------------------------------------------------------

VendaItemComposicaoStore::VendaItemComposicaoStore() : preco(*this) {}

QList<ComplementoItemPtr> VendaItemComposicaoStore::complementosItensTodos() const {
    // The flavours of one unit each carry the same add-ons, so the first line speaks for all: two
    // halves with one crust list it once, not twice. For other types the lists of all lines are
    // joined. Deleted add-ons are included.
    const auto lista = itens.value();
    if (tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor)
        return lista.isEmpty() ? QList<ComplementoItemPtr>{} : lista.front()->complementoItensAll();
    QList<ComplementoItemPtr> todos;
    for (auto *i : lista) todos.append(i->complementoItensAll());
    return todos;
}

QList<ComplementoItemPtr> VendaItemComposicaoStore::complementosItens() const {
    QList<ComplementoItemPtr> r;
    for (const auto &c : complementosItensTodos())
        if (!c->deletado()) r.append(c);
    return r;
}

bool VendaItemComposicaoStore::cancelado() const {
    // The first line decides for the whole composition; one without lines is not cancelled.
    const auto lista = itens.value();
    return !lista.isEmpty() && lista.front()->cancelado.value();
}

double VendaItemComposicaoStore::valorUnitario() const {
    // One unit of the composition costs what its lines cost together: gross totals of 20 and 25
    // give 45. The composition's own qtd plays no part.
    double soma = 0;
    for (auto *i : itens.value()) soma += i->valorTotalBruto();
    return toRound(soma, 2);
}

double VendaItemComposicaoStore::descontoPercentual() const {
    // Weighs each line's percent by its quantity: two halves at 10 percent give 5 + 5 = 10. The
    // result equals the lines' common percent when their quantities add up to 1, apart from the
    // rounding of each term.
    double soma = 0;
    for (auto *i : itens.value()) soma += toRound(i->descontoPercentual.value() * i->qtd.value(), 2);
    return soma;
}

double VendaItemComposicaoStore::descontoReais() const {
    double soma = 0;
    for (auto *i : itens.value()) soma += i->descontoReais();
    return soma;
}

double VendaItemComposicaoStore::valorTotalLiquido() const {
    double soma = 0;
    for (auto *i : itens.value()) soma += i->valorTotalLiquido();
    return soma;
}

double VendaItemComposicaoStore::valorComplementosProdutoUnitario() const {
    // Sums over complementosItens(), so an add-on shared by the flavours counts once.
    return somaPrecosSelecionados(complementosItens());
}

QString VendaItemComposicaoStore::itensComplementosComValoresCalculadosDisplay() const {
    return textoComplementos(complementosItens(), qtd.value());
}

double VendaItemComposicaoStore::setDescontoPercentual(double v) {
    // acao lives until the method returns and so spans the writes to all the lines, each of which
    // gets the same percent.
    observable::Action acao;
    for (auto *i : itens.value()) i->descontoPercentual = v;
    return v;
}

VendaItemComposicaoDto VendaItemComposicaoStore::toDto(const RateioVenda &r) const {
    VendaItemComposicaoDto d;
    d.base = base.toBaseDtoFields();
    d.idProduto = idProduto;
    d.idVenda = idVenda;
    d.descricao = descricao;
    d.unidade = descricaoUnidade.value();
    d.casasDecimaisUnidade = casasDecimaisUnidade.value();
    d.tipoProdutoComposicao = tipoProdutoComposicao;
    // Sale-wide shares are worked out line by line, so `r` is only passed on; the composition's
    // own fields carry none of them.
    for (auto *i : itens.value()) d.itens.push_back(i->toDto(r));
    d.qtd = qtd.value();
    d.valorUnitario = valorUnitario();
    d.valorTotalBruto = preco.valorTotalBruto();
    d.descontoPercentual = descontoPercentual();
    d.descontoReais = descontoReais();
    d.valorTotalLiquido = valorTotalLiquido();
    d.cancelado = cancelado();
    d.observacao = observacao.value();
    d.idPontoImpressaoConfig = idPontoImpressaoConfig;
    return d;
}

std::shared_ptr<VendaItemComposicaoStore> VendaItemComposicaoStore::clone() const {
    auto c = std::make_shared<VendaItemComposicaoStore>();
    c->base = base.clone();
    c->idProduto = idProduto;
    c->idVenda = idVenda;
    c->descricao = descricao;
    c->tipoProdutoComposicao = tipoProdutoComposicao;
    c->qtd = qtd.value();
    c->descricaoUnidade = descricaoUnidade.value();
    c->casasDecimaisUnidade = casasDecimaisUnidade.value();
    c->observacao = observacao.value();
    c->idPontoImpressaoConfig = idPontoImpressaoConfig;
    c->itens = itens.value();
    // The lines are not cloned: the copy lists the same ones and each is pointed at it. From here
    // on their destructors and the composition id in their DTOs follow the copy.
    for (auto *i : itens.value()) i->composicao = c;
    return c;
}

void VendaItemComposicaoStore::appendTexto(std::string &s) const {
    // The composition's ids and its description are not written, so a change in those alone does
    // not alter this text.
    texto_store::Texto t(s);
    t.add("qtd", qtd)
        .add("itens", itens.value())
        .add("descricaoUnidade", descricaoUnidade)
        .add("casasDecimaisUnidade", casasDecimaisUnidade)
        .add("observacao", observacao)
        .add("complementosItens", complementosItens())
        .add("itensComplementosComValoresCalculadosDisplay", itensComplementosComValoresCalculadosDisplay())
        .add("cancelado", cancelado())
        .add("valorUnitario", valorUnitario())
        .add("descontoPercentual", descontoPercentual())
        .add("valorTotalLiquido", valorTotalLiquido())
        .add("temDesconto", temDesconto())
        .add("descontoReais", descontoReais())
        .add("valorComplementosProdutoUnitario", valorComplementosProdutoUnitario())
        .add("valorComplementosTotal", valorComplementosTotal());
    t.fim();
}

namespace {
const EVP_MD *sha512() {
    // Fetched once, on first use, and kept for the life of the process; initialization of a static
    // local is thread-safe. A failed fetch is kept as null too, which is why callers test the
    // result.
    static EVP_MD *md = EVP_MD_fetch(nullptr, "SHA512", nullptr);
    return md;
}
[[noreturn]] void semResumo() { throw AppException(QStringLiteral("Não foi possível calcular o resumo da venda.")); }
}  // namespace

std::string texto_store::digest(const std::string &texto) {
    // The buffer has room for the largest digest and `n` receives the real length, 64 bytes for
    // SHA-512. The result is raw bytes, possibly with zeros among them, so the string is built
    // with its length.
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!sha512() || !EVP_Digest(texto.data(), texto.size(), d, &n, sha512(), nullptr)) semResumo();
    return std::string(reinterpret_cast<const char *>(d), n);
}

// Digests a long text piece by piece, so that it never has to be held whole. It keeps a pointer to
// the caller's buffer, which must outlive it, and remembers the digest open before it so that
// nested ones can be undone in turn.
texto_store::DigestEmPartes::DigestEmPartes(std::string &texto)
    : texto_(&texto), contexto_(EVP_MD_CTX_new()), anterior_(aberto_) {
    if (!contexto_ || !sha512() || !EVP_DigestInit_ex(static_cast<EVP_MD_CTX *>(contexto_), sha512(), nullptr)) {
        // A constructor that throws never reaches its destructor, so the context is released here.
        // Freeing a null context does nothing.
        EVP_MD_CTX_free(static_cast<EVP_MD_CTX *>(contexto_));
        semResumo();
    }
    // Set only after everything succeeded, so a failed construction leaves the earlier digest
    // open.
    aberto_ = this;
}

texto_store::DigestEmPartes::~DigestEmPartes() {
    // After fim() the earlier digest is already back in place. The test keeps this from
    // overwriting aberto_ when another one holds it.
    if (aberto_ == this) aberto_ = anterior_;
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX *>(contexto_));
}

void texto_store::DigestEmPartes::passar() {
    // Feeding pieces gives the same digest as the joined text: "ab" and then "c" ends as the
    // digest of "abc". The buffer is emptied only after its content was taken in, ready for the
    // next piece.
    if (!EVP_DigestUpdate(static_cast<EVP_MD_CTX *>(contexto_), texto_->data(), texto_->size())) semResumo();
    texto_->clear();
}

std::string texto_store::DigestEmPartes::fim() {
    // Steps down before the last piece is hashed, so aberto_ is restored even if one of the calls
    // below throws.
    if (aberto_ == this) aberto_ = anterior_;
    // Takes in what is still in the buffer, which would otherwise be missing from the digest.
    passar();
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // Finalizing ends the context, which takes no more data without a new init, so fim() is called
    // once and nothing is passed after it.
    if (!EVP_DigestFinal_ex(static_cast<EVP_MD_CTX *>(contexto_), d, &n)) semResumo();
    return std::string(reinterpret_cast<const char *>(d), n);
}

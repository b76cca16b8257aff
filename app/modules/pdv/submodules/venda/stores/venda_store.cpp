/*
 * Keeps one sale in memory as observable state and derives its totals, texts and record from it.
 * VendaStoreFactory::fromDto() builds the object graph from a record, the constructor takes a hash
 * of the result, and alterada() later compares a fresh hash with it. Totals flow from the lines
 * through preco to valorTotal(); toDto() spreads discount and fees over the lines and settles the
 * cents. The payment split, the renewal of ids and copyWith() change the sale in place. A new
 * stored field has to be carried through the constructor, copyWith(), toDto(), fromDto() and, to
 * count as a change, appendTexto().
 */
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include "app/shared/helpers/agrupar_itens.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

// Works out the sale's whole apportionment for a single line. VendaStore::toDto() calculates it
// once and passes it to the other overload, which avoids repeating the totals for each line.
VendaItemDto VendaItemStore::toDto(const VendaStore &venda) const { return toDto(venda.rateio()); }

VendaItemComposicaoDto VendaItemComposicaoStore::toDto(const VendaStore &venda) const { return toDto(venda.rateio()); }

// Delegates with empty data, so an empty sale passes through the same defaults and hash as a
// loaded one.
VendaStore::VendaStore(bool cancelada, int ver) : VendaStore(cancelada, ver, Dados{}) {}

// preco receives a reference to this sale before the body has filled any property, and it keeps
// serving this object only; that is why copyWith() does not copy it.
VendaStore::VendaStore(bool cancelada, int ver, Dados d) : preco(*this) {
    vendaCancelada = cancelada;
    versao = ver;
    base = d.base ? *d.base : BaseStoreFields();
    codigoVenda = d.codigoVenda;
    codigoDispositivo = d.codigoDispositivo;
    idDispositivo = d.idDispositivo;
    dataHoraFinalizada = d.dataHoraFinalizada;
    dataHoraCriado = d.dataHoraCriado;
    dataHoraDeletado = d.dataHoraDeletado;
    cliente = d.cliente;
    pagamento = d.pagamento;
    itens = d.itens.value_or(QList<VendaItemPtr>{});
    // The property is optional, but a missing list becomes an empty one here. An absent list can
    // therefore only come from a later assignment, and the readers below still test for it.
    recebimentos = d.recebimentos ? d.recebimentos : std::optional<QList<RecebimentoPtr>>(QList<RecebimentoPtr>{});
    cpfCnpjNotaFiscal = d.cpfCnpjNotaFiscal;
    observacao = d.observacao;
    idNotaFiscal = d.idNotaFiscal;
    tipoVenda = d.tipoVenda;
    delivery = d.delivery;
    numeroAtendimento = d.numeroAtendimento;
    atendimento = d.atendimento;
    taxasServico = d.taxasServico.value_or(QList<TaxaServicoPtr>{});
    existeCrediarioLiquidado = d.existeCrediarioLiquidado;
    ordensPagamento = d.ordensPagamento.value_or(QList<OrdemPagamentoPtr>{});
    descontoPercentual = d.descontoPercentual;
    finalizacaoAtendimentos = d.finalizacaoAtendimentos;
    vendasFinalizadas = std::move(d.vendasFinalizadas);
    idOperador = d.idOperador;
    // Must stay the last statement: the hash covers the properties set above, and one set after it
    // would make a freshly loaded sale look altered.
    hashCarga_ = hashAtual();
}

VendaStore::~VendaStore() = default;


// ---- derived lists -------------------------------------------------------

QList<ComposicaoPtr> VendaStore::composicoes() const {
    // One pass: a composition is listed at its first item, once per id (the
    // same object has the same id; those without one count as one).
    QList<ComposicaoPtr> r;
    QSet<QString> ids;
    bool semId = false;
    // The item lists hold no null pointers; this loop and the others in the class dereference each
    // entry without a test.
    for (const auto &i : itens.value()) {
        if (!i->composicao) continue;
        const auto &id = i->composicao->base.id;
        // For lines whose compositions have ids A, A, none, B, none, the result is A, none, B: the
        // second A is found in the set and the second one without an id is stopped by semId.
        if (id ? ids.contains(*id) : semId) continue;
        if (id) ids.insert(*id);
        else semId = true;
        r.append(i->composicao);
    }
    return r;
}

QList<VendaItemPtr> VendaStore::itensNaoCancelados() const {
    QList<VendaItemPtr> r;
    for (const auto &i : itens.value())
        if (!i->cancelado.value()) r.append(i);
    return r;
}

QList<EntradaVenda> VendaStore::itensMaisRecebimentos() const {
    // Each entry has exactly one of its two pointers set, which is how a reader tells a receipt
    // from an item. Receipts come first, then the items in sale order.
    QList<EntradaVenda> r;
    if (const auto rec = recebimentos.value())
        for (const auto &x : *rec) r.append({x, nullptr});
    for (const auto &i : itens.value()) r.append({nullptr, i});
    return r;
}

QList<EntradaVenda> VendaStore::itensNaoCanceladosMaisRecebimentos() const {
    QList<EntradaVenda> r;
    if (const auto rec = recebimentos.value())
        for (const auto &x : *rec) r.append({x, nullptr});
    for (const auto &i : itensNaoCancelados()) r.append({nullptr, i});
    return r;
}

QList<TaxaServicoPtr> VendaStore::taxasServicoSelecionadas() const {
    QList<TaxaServicoPtr> r;
    // An unselected fee stays in the sale and in its record but adds nothing to the totals.
    for (const auto &t : taxasServico.value())
        if (t->selecionada.value()) r.append(t);
    return r;
}

QList<VendaItemPtr> VendaStore::itensNovos() const {
    QList<VendaItemPtr> r;
    for (const auto &i : itens.value()) {
        const auto b = i->base.value();
        // Both times must be missing: a line that was deleted is not new, even if it has no
        // creation time.
        if (!b.dataHoraCriado && !b.dataHoraDeletado) r.append(i);
    }
    return r;
}

QList<VendaItemPtr> VendaStore::itensAgrupados() const {
    // Grouping works on the record form of the sale, so this getter costs a full toDto() and can
    // throw the same AppException when the discount cannot be settled.
    VendaDto dto = toDto();
    // linhas and originais run in parallel, one entry per group. originais holds positions in
    // dto.itens, and because toDto() keeps the order of itens, the same positions are valid in the
    // sale's own list.
    auto grupos = AgruparItens::agrupar(dto.itens, dto.composicoes);
    // A line that sums no other is shown by the sale's own: only the sums are
    // new lines, so a sale of thousands of distinct lines is not copied whole.
    std::vector<VendaItemDto> somas;
    // With originais {0, 2} and {1}, only the first group is moved to somas. The result is then
    // the new summed line followed by the sale's own object at position 1.
    for (size_t g = 0; g < grupos.linhas.size(); ++g)
        if (grupos.originais[g].size() > 1) somas.push_back(std::move(grupos.linhas[g]));
    grupos.linhas = {};
    QList<VendaItemPtr> somadas;
    if (!somas.empty()) {
        // The rest of the record is kept and only its lines are replaced, so the factory builds a
        // temporary sale holding just the sums. That sale is dropped at once; the shared pointers
        // keep its lines alive.
        dto.itens = std::move(somas);
        dto.composicoes.clear();  // a sum is never of a composition's lines
        somadas = VendaStoreFactory::fromDto(dto)->itens.value();
    }
    const auto lista = itens.value();
    QList<VendaItemPtr> r;
    r.reserve(qsizetype(grupos.originais.size()));
    qsizetype proxima = 0;
    // Sums were queued in group order, so proxima advances only on groups of several lines and
    // each takes its own sum. Editing a single line from this list edits the sale; editing a sum
    // does not.
    for (const auto &o : grupos.originais) r.append(o.size() > 1 ? somadas.value(proxima++) : lista.value(qsizetype(o.front())));
    return r;
}

QList<EntradaVenda> VendaStore::itensAgrupadosMaisRecebimentos() const {
    QList<EntradaVenda> r;
    if (const auto rec = recebimentos.value())
        for (const auto &x : *rec) r.append({x, nullptr});
    for (const auto &i : itensAgrupados()) r.append({nullptr, i});
    return r;
}

// A composition counts as one item however many lines it has. Two loose lines plus three lines of
// one composition give 3, and a cancelled line or composition gives nothing.
int VendaStore::qtdItensNaoCancelados() const {
    int n = 0;
    for (const auto &i : itens.value())
        if (!i->cancelado.value() && !i->composicao) ++n;
    for (const auto &c : composicoes())
        if (!c->cancelado()) ++n;
    return n;
}

// ---- totals --------------------------------------------------------------

namespace {
// Adds the unrounded values and rounds once at the end, so the error of rounding each line does
// not build up in a long sale.
template <class F> double somaNaoCancelados(const QList<VendaItemPtr> &itens, F f) {
    double soma = 0;
    for (const auto &i : itens)
        if (!i->cancelado.value()) soma += f(*i);
    return toRound(soma, 2);
}
}  // namespace

// Returns the stored total if cache_ exists and has it; otherwise calculates it and stores it only
// when there is a cache_. Without one, each call walks the lines again. It expands to several
// statements ending in return, so it must close the function, and a comma in expr has to be inside
// parentheses, since braces do not shield it from the preprocessor.
#define VENDA_TOTAL_CACHE(campo, expr)                                                                                 \
    if (cache_ && cache_->campo) return *cache_->campo;                                                                \
    const double total = expr;                                                                                         \
    if (cache_) cache_->campo = total;                                                                                 \
    return total

double VendaStore::valorTotalBrutoItens() const {
    VENDA_TOTAL_CACHE(brutoItens,
                      somaNaoCancelados(itens.value(), [](const VendaItemStore &i) { return i.valorTotalBruto(); }));
}

double VendaStore::valorTotalComplementosItens() const {
    VENDA_TOTAL_CACHE(complementosItens, somaNaoCancelados(itens.value(), [](const VendaItemStore &i) {
                          return i.valorComplementosTotal();
                      }));
}

double VendaStore::valorTotalDescontoReaisItens() const {
    VENDA_TOTAL_CACHE(descontoItens,
                      somaNaoCancelados(itens.value(), [](const VendaItemStore &i) { return i.descontoReais(); }));
}

double VendaStore::valorTotalLiquidoItens() const {
    VENDA_TOTAL_CACHE(liquidoItens,
                      somaNaoCancelados(itens.value(), [](const VendaItemStore &i) { return i.valorTotalLiquido(); }));
}

double VendaStore::valorTotalTaxaEntrega() const {
    const auto d = delivery.value();
    if (!d) return 0;
    const auto t = d->taxaEntrega.value();
    // A sale without a delivery, or a delivery without a fee, contributes 0 rather than an error.
    return t ? t->valor.value() : 0;
}

double VendaStore::valorTotalTaxasServico() const {
    const auto selecionadas = taxasServicoSelecionadas();
    // Leaves before the cache is consulted, so a sale with no selected fee does not pay for the
    // total of its lines.
    if (selecionadas.isEmpty()) return 0;
    VENDA_TOTAL_CACHE(taxasServico, [&] {
        // Each fee is calculated on the lines' net total and not on the sum of the fees before it,
        // so their order does not matter to the base.
        const double base = valorTotalLiquidoItens();
        double soma = 0;
        for (const auto &t : selecionadas) soma += t->calcularValor(base);
        return toRound(soma, 2);
    }());
}
#undef VENDA_TOTAL_CACHE

double VendaStore::valorTotalLiquidoRecebimentos() const {
    const auto rec = recebimentos.value();
    if (!rec) return 0;
    double soma = 0;
    for (const auto &r : *rec) soma += r->valorLiquido();
    // Rounded as one sum, like the line totals, so that valorTotal() adds two amounts that are
    // compared in cents.
    return toRound(soma, 2);
}

double VendaStore::valorTotal() const {
    // The guard is opened before the first total is read because the calls below need several of
    // the same sums; it lasts until the return.
    UmaLeitura totais(*this);
    return toRound(preco.valorTotalLiquido() + valorTotalLiquidoRecebimentos(), 2);
}

// The sale's own part, without the receipts settled together with it. The payment split uses this
// as the room the sale has for payments, while valorTotal() includes the receipts.
double VendaStore::valorOperacao() const {
    UmaLeitura totais(*this);
    return preco.baseCalculoDesconto() - preco.descontoReaisTotal();
}

double VendaStore::valorPago() const {
    const auto p = pagamento.value();
    return p ? p->valorTotalPago() : 0;
}

double VendaStore::valorRestante() const {
    // Rounding comes before the comparison so that a floating-point remainder far below a cent
    // does not leave the sale open. With a total of 50.00 and 60.00 paid, the result is 0, not
    // -10.
    const double r = toRound(valorTotal() - valorPago(), 2);
    return r > 0 ? r : 0.0;
}

// ---- state and texts -----------------------------------------------------

bool VendaStore::temPagamento() const {
    const auto p = pagamento.value();
    // A payment whose lines are all removed counts as no payment, because formasPagamentos()
    // leaves removed lines out.
    return p && !p->formasPagamentos().isEmpty();
}

// Each use defines a method that forwards to the one of the same name in the payment, or returns
// false when the sale has no payment. The name must therefore exist in both classes.
#define VENDA_TEM_PAGAMENTO(nome)                                                                                      \
    bool VendaStore::nome() const {                                                                                    \
        const auto p = pagamento.value();                                                                              \
        return p && p->nome();                                                                                         \
    }
VENDA_TEM_PAGAMENTO(temPagamentoEmDinheiro)
VENDA_TEM_PAGAMENTO(temPagamentoEmCartao)
VENDA_TEM_PAGAMENTO(temPagamentoEmCartaoCredito)
VENDA_TEM_PAGAMENTO(temPagamentoEmCartaoDebito)
VENDA_TEM_PAGAMENTO(temPagamentoEmValeAlimentacao)
VENDA_TEM_PAGAMENTO(temPagamentoEmValeRefeicao)
VENDA_TEM_PAGAMENTO(temPagamentoEmCrediario)
#undef VENDA_TEM_PAGAMENTO

QString VendaStore::clienteDisplay() const {
    const auto c = cliente.value();
    if (!c || c->nome.value().isEmpty()) return QStringLiteral("Não selecionado");
    return c->nome.value();
}

// Derived from the deletion time or from a cancellation reported by iFood. The stored flag
// vendaCancelada is a separate value and is not consulted here.
bool VendaStore::cancelada() const {
    if (dataHoraDeletado.value()) return true;
    const auto d = delivery.value();
    if (!d) return false;
    const auto f = d->iFood.value();
    return f && f->canceladoPeloIFood.value() == true;
}

QString VendaStore::pagoDescricaoDisplay() const {
    if (!pagamento.value()) return {};
    const double restante = valorRestante();
    // Exact comparison works because valorRestante() is rounded and returns a plain 0 for anything
    // paid in full or over. With a total of 100 and 40 paid, 60 remains and the text is the
    // partial one; with nothing paid, 100 is not below 100 and the text is empty.
    if (restante == 0) return QStringLiteral("PAGO");
    if (restante < valorTotal()) return QStringLiteral("PARCIALMENTE PAGO");
    return {};
}

bool VendaStore::showButtonNFCe() const {
    const auto d = delivery.value();
    if (!d) return false;
    // Tested before the status checks: for a pickup without an invoice, the payment alone decides,
    // whatever stage the order is in. Other deliveries must be past confirmation, open and
    // preparation.
    if (!idNotaFiscal.value() && d->tipoEntrega.value() == EnumDeliveryTipoEntrega::retiradaNoLocal) return temPagamento();
    if (idNotaFiscal.value()) return false;
    if (d->statusAguardandoConfirmacao() || d->statusEmAberto() || d->statusEmPreparo()) return false;
    return true;
}

bool VendaStore::isIFood() const {
    const auto d = delivery.value();
    if (!d) return false;
    const auto f = d->iFood.value();
    // The iFood object alone is not enough; it must carry an id.
    return f && !f->id.value().isEmpty();
}

bool VendaStore::isCatalogoOnline() const {
    const auto d = delivery.value();
    return d && d->idCatalogoOnline.has_value();
}

QString VendaStore::integrador() const {
    // The order decides when both apply: a sale with an iFood id is shown as iFood even if it also
    // has a catalogue id.
    if (isIFood()) return QStringLiteral("iFood");
    if (isCatalogoOnline()) return QStringLiteral("Catálogo Online");
    return QStringLiteral("Aplicativo");
}

bool VendaStore::criadoPeloProprioDispositivo() const { return idDispositivo.value() == BaseDtoFields::currentDeviceId(); }

namespace {
// The table wins over the comanda when a service has both, and a service with neither shows its
// bare identifier. If the sale is of the service type but has no service object, the description
// of the type is used. Only the comanda prefix differs between the two callers.
QString titulo(const VendaStore &v, const QString &prefixoComanda) {
    const auto a = v.atendimento.value();
    if (v.tipoVenda.value() == EnumTipoVenda::atendimento && a) {
        if (a->idMesa.value()) return QStringLiteral("Mesa ") + a->identificador.value();
        if (a->idComanda.value()) return prefixoComanda + a->identificador.value();
        return a->identificador.value();
    }
    return enumDescricao(v.tipoVenda.value());
}
}  // namespace

QString VendaStore::tituloVendaDisplay() const { return titulo(*this, QStringLiteral("Comanda ")); }

QString VendaStore::tituloVendaPAFDisplay() const { return titulo(*this, QStringLiteral("Conta de Cliente ")); }

QString VendaStore::codigoVendaDisplay() const {
    // Device 7 and sale 1234 give "007.1234", and missing codes give "000.0". The padding only
    // adds zeros, so a device code longer than three digits is shown whole.
    return QStringLiteral("%1.%2")
        .arg(QString::number(codigoDispositivo.value().value_or(0)).rightJustified(3, QLatin1Char('0')))
        .arg(codigoVenda.value().value_or(0));
}

std::optional<EnumStatusOrdemPagamento> VendaStore::statusUltimaOrdemPagamento() const {
    auto ordens = ordensPagamento.value();  // a copy: the sale's own order stays as stored
    if (ordens.isEmpty()) return std::nullopt;
    std::stable_sort(ordens.begin(), ordens.end(), [](const OrdemPagamentoPtr &a, const OrdemPagamentoPtr &b) {
        const auto &ca = a->base.dataHoraCriado;
        const auto &cb = b->base.dataHoraCriado;
        // An order without a creation time sorts before every dated one, and two without it are
        // equal, which keeps the comparison consistent for the sort. The last element is thus the
        // newest dated order, or, on a tie, the one later in the stored list.
        if (!ca || !cb) return !ca && cb;
        return *ca < *cb;
    });
    return ordens.back()->status.value();
}

bool VendaStore::ultimaOrdemPagamentoCancelada() const {
    const auto s = statusUltimaOrdemPagamento();
    // Having no order at all gives the same answer as a cancelled one, so true does not prove that
    // an order exists.
    return !s || *s == EnumStatusOrdemPagamento::cancelada;
}

// ---- payment split -------------------------------------------------------

void VendaStore::calcularValorFormasPagamentoOperacao() {
    const auto pag = pagamento.value();
    if (!pag) return;
    observable::Action acao;
    const auto formas = pag->formasPagamentos();
    // The loop below adds to these amounts, so they restart from zero; otherwise a second run
    // would count each payment twice.
    for (const auto &f : formas) {
        f->valorVenda = 0;
        f->valorRecebimento = 0;
    }
    const auto rec = recebimentos.value().value_or(QList<RecebimentoPtr>{});
    for (const auto &r : rec) r->setValorLiquidado(0);

    struct ParForma {
        FormaPagamentoPtr forma;
        double entregue;
    };
    std::vector<ParForma> paresFormas;
    // The group number is the order in which payment forms are used up: crediário, cards, cash,
    // Pix, then the rest.
    const auto grupoDe = [](EnumFormaPagamento f) {
        if (f == EnumFormaPagamento::crediario) return 0;
        if (isCartao(f)) return 1;
        if (f == EnumFormaPagamento::dinheiro) return 2;
        if (f == EnumFormaPagamento::pix) return 3;
        return 4;
    };
    // One pass per group keeps the lines of a group in the order they were entered. The upper
    // bound must match the highest number grupoDe returns, or the lines of a new group would be
    // left out of the split.
    for (int g = 0; g <= 4; ++g)
        for (const auto &f : formas)
            if (grupoDe(f->formaPagamento.value()) == g) paresFormas.push_back({f, 0});

    struct ParOperacao {
        // Not an owner: it points into a receipt held by recOrdenados or at this sale, both of
        // which outlive the loop.
        IPdvOperacao *operacao;
        double recebido;
    };
    std::vector<RecebimentoPtr> recOrdenados(rec.begin(), rec.end());
    // Latest due date first; receipts without a due date last.
    std::stable_sort(recOrdenados.begin(), recOrdenados.end(), [](const RecebimentoPtr &a, const RecebimentoPtr &b) {
        // A receipt without an account is treated like one whose account has no due date.
        const auto va = a->contaPagarReceber ? a->contaPagarReceber->vencimento : std::nullopt;
        const auto vb = b->contaPagarReceber ? b->contaPagarReceber->vencimento : std::nullopt;
        if (!va || !vb) return va.has_value() && !vb.has_value();
        return *va > *vb;
    });
    std::vector<ParOperacao> operacoes;
    for (const auto &r : recOrdenados) operacoes.push_back({r.get(), 0});
    // The sale goes in last, so receipts are covered first and the surplus falls on the sale. When
    // it has no live line and no service fee it is left out, and the last receipt becomes the
    // final operation.
    if (!itensNaoCancelados().isEmpty() || valorTotalTaxasServico() > 0) operacoes.push_back({this, 0});

    // Example: a receipt of 30, a sale of 100, a card of 50 and cash of 100, neither floating. The
    // receipt takes 30 from the card; the cash finds no room and ends its turn. The sale, being
    // last, takes the card's remaining 20 and the full 100 in cash, while the settled amounts
    // passed to it are 20 and then 80, its remaining room.
    for (size_t o = 0; o < operacoes.size(); ++o) {
        auto &op = operacoes[o];
        const bool ultima = o + 1 == operacoes.size();
        for (auto &pf : paresFormas) {
            const double valorForma = pf.forma->valor.value();
            // Skips a payment line already used up by earlier operations, and one whose value is
            // zero or negative.
            if (!(valorForma > pf.entregue)) continue;
            const double resto = valorForma - pf.entregue;
            const double espaco = op.operacao->valorOperacao() - op.recebido;
            // The last operation is not limited by its room, so the value of each payment line
            // ends up fully assigned even when more was paid than is due.
            const double montante = ultima ? resto : std::min(espaco, resto);
            // This operation is full, so no later payment line can add to it and the next
            // operation takes over.
            if (!ultima && montante <= 0) break;
            pf.forma->addValorOperacao(op.operacao->tipoOperacao(), montante);
            pf.entregue += montante;
            op.recebido += montante;
            // A floating payment is still recorded on its own line above, but it does not raise
            // the settled amount of the operation.
            if (!pf.forma->isFlutuante())
                op.operacao->setValorLiquidado(op.operacao->valorLiquidado() + (ultima ? std::min(espaco, resto) : montante));
        }
    }
}

// ---- ids -------------------------------------------------------------------

void VendaStore::recriarIds(std::optional<BaseStoreFields> baseVenda) {
    observable::Action acao;
    // The sale's identity is set first because everything below copies its id. A caller that
    // passes a base chooses that id itself; otherwise a new base supplies it.
    base = baseVenda ? *baseVenda : BaseStoreFields();
    const auto id = base.value().id;
    if (const auto pag = pagamento.value()) pag->renovarIds(id);
    for (const auto &i : itens.value()) {
        i->base = baseRenovada(i->base.value());
        i->idVenda = id;
        // Read after the line's base has been renewed, since the complements and the transfer must
        // point to the new id and not to the old one.
        const auto idItem = i->base.value().id;
        for (const auto &c : i->complementoItensAll()) {
            c->base = baseRenovada(c->base.value());
            c->idVendaItem = idItem;
        }
        if (i->itemTransferencia) {
            i->itemTransferencia->base = baseRenovada(i->itemTransferencia->base.value());
            i->itemTransferencia->idVendaItem = idItem;
        }
    }
    // Compositions are shared by several lines, so they are renewed through composicoes(), once
    // each, and not inside the loop over the lines. The list is complete before the first id
    // changes, so renewing ids does not disturb the search for duplicates.
    for (const auto &c : composicoes()) {
        c->base = baseRenovada(c->base);
        c->idVenda = id;
    }
    if (const auto rec = recebimentos.value())
        for (const auto &r : *rec) {
            r->base = baseRenovada(r->base.value());
            r->idVenda = id;
        }
    for (const auto &t : taxasServico.value()) {
        t->base = baseRenovada(t->base.value());
        t->idVenda = id;
    }
    if (const auto a = atendimento.value()) {
        a->base = baseRenovada(a->base.value());
        a->idVenda = id;
    }
}

// A shallow copy: the lists are this sale's own, but lines, payment, customer and delivery are the
// same objects as in the other sale. Editing one of them afterwards shows in both, while adding a
// line to one list does not.
void VendaStore::copyWith(const VendaStore &o) {
    observable::Action acao;
    base = o.base.value();
    codigoVenda = o.codigoVenda.value();
    codigoDispositivo = o.codigoDispositivo.value();
    idDispositivo = o.idDispositivo.value();
    dataHoraFinalizada = o.dataHoraFinalizada.value();
    vendaCancelada = o.vendaCancelada.value();
    dataHoraCriado = o.dataHoraCriado.value();
    dataHoraDeletado = o.dataHoraDeletado.value();
    cliente = o.cliente.value();
    pagamento = o.pagamento.value();
    itens = o.itens.value();
    recebimentos = o.recebimentos.value();
    cpfCnpjNotaFiscal = o.cpfCnpjNotaFiscal.value();
    observacao = o.observacao.value();
    idNotaFiscal = o.idNotaFiscal.value();
    tipoVenda = o.tipoVenda.value();
    delivery = o.delivery.value();
    numeroAtendimento = o.numeroAtendimento.value();
    atendimento = o.atendimento.value();
    taxasServico = o.taxasServico.value();
    descontoPercentual = o.descontoPercentual.value();
    finalizacaoAtendimentos = o.finalizacaoAtendimentos;
    vendasFinalizadas = o.vendasFinalizadas;
    versao = o.versao.value();
    idOperador = o.idOperador;
    ordensPagamento = o.ordensPagamento.value();
    existeCrediarioLiquidado = o.existeCrediarioLiquidado;
    // Changed only where the other one is: a sale taken over as it is stored
    // (a copy refreshed from the cloud) is no change made on this screen.
    hashCarga_ = o.hashCarga_;
}

// ---- record ----------------------------------------------------------------

RateioVenda VendaStore::rateio() const {
    // Filled by position, so the order must follow the fields of RateioVenda: net lines, discount,
    // delivery fee, service fees. All four are doubles, and a swap would still compile.
    return {valorTotalLiquidoItens(), preco.descontoReaisTotal(), valorTotalTaxaEntrega(), valorTotalTaxasServico()};
}

namespace {
// Rounds instead of truncating: 0.29 * 100 is slightly below 29 in binary, and a plain cast would
// give 28 cents.
qint64 centavos(double v) { return std::llround(v * 100); }

// Settles the rounding left when an amount is spread over the lines, in whole
// cents: a missing cent goes to the largest line, a cent too many comes off
// the largest lines that still have a share. False when nothing can take it.
bool acertarRateio(std::vector<VendaItemDto *> &ordenados, std::optional<double> VendaItemDto::*campo, double total) {
    qint64 soma = 0;
    for (auto *i : ordenados) soma += centavos((i->*campo).value_or(0));
    // Positive when the lines add up to too little, negative when they add up to too much. Integer
    // cents make the test for zero exact.
    qint64 diferenca = centavos(total) - soma;
    if (diferenca == 0) return true;
    // Comes after the test for zero, so a sale without live lines succeeds when there is nothing
    // to spread and fails only when an amount has no line to go to.
    if (ordenados.empty()) return false;
    // Spreading 10.00 over three equal lines gives 3.33 each, 999 cents in all; the missing cent
    // turns the first line into 3.34.
    if (diferenca > 0) {
        auto *maior = ordenados.front();
        maior->*campo = static_cast<double>(centavos((maior->*campo).value_or(0)) + diferenca) / 100;
        return true;
    }
    for (auto *i : ordenados) {
        const qint64 atual = centavos((i->*campo).value_or(0));
        // Takes no more than the line has, so a share is not pushed below zero here. If 0.01 has
        // to be spread and three lines each rounded up to 0.01, the difference is -2: the first
        // two lines drop to 0.00 and the third keeps its cent.
        const qint64 retirar = std::min(-diferenca, std::max<qint64>(atual, 0));
        if (retirar == 0) continue;
        i->*campo = static_cast<double>(atual - retirar) / 100;
        diferenca += retirar;
        if (diferenca == 0) return true;
    }
    return false;
}
}  // namespace

VendaDto VendaStore::toDto() const {
    UmaLeitura totais(*this);
    // Calculated once, and the same figures are used for the lines, the compositions, the fees and
    // the settling at the end, so all of them refer to the same totals.
    const RateioVenda r = rateio();
    std::vector<VendaItemDto> itensDto;
    const auto lista = itens.value();
    itensDto.reserve(lista.size());
    for (const auto &i : lista) itensDto.push_back(i->toDto(r));

    VendaDto d(base.value().toBaseDtoFields(), std::move(itensDto), versao.value());
    d.codigoVenda = codigoVenda.value();
    d.codigoDispositivo = codigoDispositivo.value();
    d.idDispositivo = idDispositivo.value();
    d.dataHoraFinalizada = dataHoraFinalizada.value();
    d.vendaCancelada = vendaCancelada.value();
    d.valorTotalBrutoItens = valorTotalBrutoItens();
    d.valorTotalComplementosItens = valorTotalComplementosItens();
    d.valorTotalTaxasServico = r.taxasServico;
    d.valorTotalDescontoReaisItens = valorTotalDescontoReaisItens();
    d.valorTotalLiquidoItens = r.valorTotalLiquidoItens;
    d.descontoPercentual = descontoPercentual.value();
    d.descontoReais = r.descontoReais;
    d.informadoDescontoPercentualOuReais = true;
    // The same expression as valorOperacao(): the sale without its receipts, which are recorded
    // separately in the next field.
    d.valorTotalLiquido = preco.baseCalculoDesconto() - r.descontoReais;
    d.valorTotalLiquidoRecebimentos = valorTotalLiquidoRecebimentos();
    d.valorTotal = valorTotal();
    d.valorPago = valorPago();
    d.valorTroco = valorTroco();
    if (const auto c = cliente.value()) d.cliente = c->toDto();
    if (const auto p = pagamento.value()) d.pagamento = p->toDto();
    if (const auto a = atendimento.value()) d.atendimento = a->toDto();
    if (const auto e = delivery.value()) d.delivery = e->toDto();
    // Goes through composicoes(), so a composition shared by several lines is written once.
    for (const auto &c : composicoes()) d.composicoes.push_back(c->toDto(r));
    if (const auto rec = recebimentos.value())
        for (const auto &x : *rec) d.recebimentosPagamentos.push_back(x->toDto());
    for (const auto &t : taxasServico.value()) d.taxasServico.push_back(t->toDto(r.valorTotalLiquidoItens));
    for (const auto &o : ordensPagamento.value()) d.ordensPagamento.push_back(o->toDto());
    d.cpfCnpjNotaFiscal = cpfCnpjNotaFiscal.value();
    d.observacao = observacao.value();
    d.idNotaFiscal = idNotaFiscal.value();
    d.tipoVenda = tipoVenda.value();
    d.numeroAtendimento = numeroAtendimento.value();
    d.finalizacaoAtendimentos = finalizacaoAtendimentos;
    d.idOperador = idOperador;
    d.existeCrediarioLiquidado = existeCrediarioLiquidado;

    // The shares were rounded line by line; settle them so that they add up
    // to the sale's amounts to the cent.
    std::vector<VendaItemDto *> ordenados;
    // Cancelled lines take no part in the settling; a cent given to one would be lost to the live
    // total.
    for (auto &i : d.itens)
        if (!i.cancelado) ordenados.push_back(&i);
    // acertarRateio() relies on this order, largest first. The stable sort keeps equal lines in
    // sale order, so the same sale gives the extra cent to the same line each time.
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const VendaItemDto *a, const VendaItemDto *b) { return a->valorTotalOperacao > b->valorTotalOperacao; });
    // A discount that cannot be placed stops the conversion, for instance one that remains when
    // every line is cancelled. Going on would give a record whose lines disagree with its
    // discount.
    if (!acertarRateio(ordenados, &VendaItemDto::descontoReaisOperacao, d.descontoReais))
        throw AppException(QStringLiteral("Não foi possível aplicar o desconto da venda nos itens da venda."));
    // The result is ignored for both fees: with a delivery fee of 5.00 and no live line, the fee
    // stays in the sale's own amounts and the conversion goes on.
    acertarRateio(ordenados, &VendaItemDto::taxaEntregaReaisOperacao, r.taxaEntrega);
    acertarRateio(ordenados, &VendaItemDto::taxaServicoReaisOperacao, r.taxasServico);
    return d;
}

// ---- text and change test --------------------------------------------------

void VendaStore::appendTexto(std::string &s) const {
    // The derived values below ask for the same totals many times over, which is why the guard is
    // opened before the text is built.
    UmaLeitura totais(*this);
    const auto rec = recebimentos.value();
    texto_store::Texto t(s);
    // The change test reads this same text, so a field not added here, such as idOperador, cannot
    // make alterada() true by itself. Derived values are included too, so a changed total shows
    // even if it comes from inside a nested object.
    t.add("base", base)
        .add("codigoVenda", codigoVenda)
        .add("codigoDispositivo", codigoDispositivo)
        .add("idDispositivo", idDispositivo)
        .add("dataHoraFinalizada", dataHoraFinalizada)
        .add("vendaCancelada", vendaCancelada)
        .add("dataHoraCriado", dataHoraCriado)
        .add("dataHoraDeletado", dataHoraDeletado)
        .add("cliente", cliente)
        .add("pagamento", pagamento)
        .add("itens", itens)
        .add("recebimentos", rec)
        .add("cpfCnpjNotaFiscal", cpfCnpjNotaFiscal)
        .add("observacao", observacao)
        .add("idNotaFiscal", idNotaFiscal)
        .add("tipoVenda", tipoVenda)
        .add("delivery", delivery)
        .add("numeroAtendimento", numeroAtendimento)
        .add("atendimento", atendimento)
        .add("taxasServico", taxasServico)
        .add("ordensPagamento", ordensPagamento)
        .add("descontoPercentual", descontoPercentual)
        .add("versao", versao)
        .add("composicoes", composicoes())
        .add("taxasServicoSelecionadas", taxasServicoSelecionadas())
        .add("itensNaoCancelados", itensNaoCancelados())
        .add("qtdItensNaoCancelados", qtdItensNaoCancelados())
        .add("itensNaoCanceladosMaisRecebimentos", itensNaoCanceladosMaisRecebimentos())
        .add("itensMaisRecebimentos", itensMaisRecebimentos())
        .add("itensNovos", itensNovos())
        .add("vendaFinalizada", vendaFinalizada())
        .add("valorTotalComplementosItens", valorTotalComplementosItens())
        .add("valorTotalTaxasServico", valorTotalTaxasServico())
        .add("valorTotalBrutoItens", valorTotalBrutoItens())
        .add("valorTotalDescontoReaisItens", valorTotalDescontoReaisItens())
        .add("valorTotalLiquidoItens", valorTotalLiquidoItens())
        .add("valorTotalLiquidoRecebimentos", valorTotalLiquidoRecebimentos())
        .add("temDesconto", temDesconto())
        .add("valorTotal", valorTotal())
        .add("quantidadeItens", quantidadeItens())
        .add("valorPago", valorPago())
        .add("temPagamentoEmDinheiro", temPagamentoEmDinheiro())
        .add("temPagamentoEmCartao", temPagamentoEmCartao())
        .add("temPagamentoEmCartaoCredito", temPagamentoEmCartaoCredito())
        .add("temPagamentoEmCartaoDebito", temPagamentoEmCartaoDebito())
        .add("temPagamentoEmValeAlimentacao", temPagamentoEmValeAlimentacao())
        .add("temPagamentoEmValeRefeicao", temPagamentoEmValeRefeicao())
        .add("temPagamentoEmCrediario", temPagamentoEmCrediario())
        .add("valorTroco", valorTroco())
        .add("temPagamento", temPagamento())
        .add("valorRestante", valorRestante())
        .add("temTroco", temTroco())
        .add("clienteDisplay", clienteDisplay())
        .add("cancelada", cancelada())
        .add("pagoDescricaoDisplay", pagoDescricaoDisplay())
        .add("showButtonNFCe", showButtonNFCe())
        .add("isDelivery", isDelivery())
        .add("isIFood", isIFood())
        .add("isCatalogoOnline", isCatalogoOnline())
        .add("integrador", integrador())
        .add("criadoPeloProprioDispositivo", criadoPeloProprioDispositivo())
        .add("valorTotalTaxas", valorTotalTaxas())
        .add("valorTotalTaxaEntrega", valorTotalTaxaEntrega())
        .add("tituloVendaDisplay", tituloVendaDisplay());
    t.fim();
}

std::string VendaStore::toString() const {
    std::string s;
    appendTexto(s);
    return s;
}

QByteArray VendaStore::hashAtual() const {
    std::string s;
    // Room for 128 KiB up front, which spares repeated reallocation while the text grows.
    s.reserve(1 << 17);
    // Bound to the same string that appendTexto() fills, so it must be created before the text is
    // written and finished only after it.
    texto_store::DigestEmPartes digest(s);
    // This switch is shared state outside the sale. It has to be cleared on the normal path and on
    // an exception alike, or the next toString() would still run in comparison mode.
    texto_store::paraComparacao = true;
    try {
        appendTexto(s);
    } catch (...) {
        texto_store::paraComparacao = false;
        throw;
    }
    texto_store::paraComparacao = false;
    const std::string d = digest.fim();
    // The length is passed explicitly because a binary digest may contain zero bytes, at which a
    // constructor taking only the pointer would stop.
    return QByteArray(d.data(), static_cast<qsizetype>(d.size())).toHex();
}

// Builds and hashes the whole text again on each call, so the cost grows with the sale. Undoing an
// edit makes it false again, since contents are compared and not events.
bool VendaStore::alterada() const { return hashAtual() != hashCarga_; }

// ---- factory ---------------------------------------------------------------

VendaPtr VendaStoreFactory::fromDto(const std::optional<VendaDto> &dto) {
    // Without a record the result is an empty sale, not cancelled, at version 1, and never a null
    // pointer.
    if (!dto) return std::make_shared<VendaStore>(false, 1);
    return fromDto(*dto);
}

VendaPtr VendaStoreFactory::fromDto(const VendaDto &registro) {
    const VendaDto *dto = &registro;

    // By id, the first of each: every item finds its composition at once.
    QHash<QString, ComposicaoPtr> comps;
    for (const auto &c : dto->composicoes) {
        auto s = std::make_shared<VendaItemComposicaoStore>();
        s->idProduto = c.idProduto;
        s->idVenda = c.idVenda;
        s->descricao = c.descricao;
        s->descricaoUnidade = c.unidade.value_or(QString());
        s->casasDecimaisUnidade = c.casasDecimaisUnidade;
        s->tipoProdutoComposicao = c.tipoProdutoComposicao;
        s->qtd = quantidadeDoItem(c.qtd);
        s->observacao = c.observacao;
        s->idPontoImpressaoConfig = c.idPontoImpressaoConfig;
        if (c.base) s->base = BaseStoreFields::fromBaseDtoFields(c.base);
        // A composition without an id cannot be referred to by a line and is not kept, and a
        // repeated id keeps the first one.
        if (s->base.id && !comps.contains(*s->base.id)) comps.insert(*s->base.id, s);
    }
    QList<VendaItemPtr> itens;
    // Lines with the same composition id receive the same object, which composicoes() and
    // recriarIds() depend on. An id that is not in the table yields a null pointer, and the line
    // is then treated as a loose one.
    for (const auto &i : dto->itens)
        itens.append(VendaItemStoreFactory::fromDto(i, i.idVendaItemComposicao ? comps.value(*i.idVendaItemComposicao) : nullptr));
    const auto base = BaseStoreFields::fromBaseDtoFields(dto->base);

    // Of the sale's amounts only the discount percentage is taken from the record. The stored
    // totals are not passed on, because the store derives them again from its lines and fees.
    VendaStore::Dados d;
    d.base = base;
    d.codigoVenda = dto->codigoVenda;
    d.codigoDispositivo = dto->codigoDispositivo;
    d.idDispositivo = dto->idDispositivo;
    d.dataHoraFinalizada = dto->dataHoraFinalizada;
    d.cpfCnpjNotaFiscal = dto->cpfCnpjNotaFiscal;
    d.observacao = dto->observacao;
    d.idNotaFiscal = dto->idNotaFiscal;
    d.numeroAtendimento = dto->numeroAtendimento;
    d.idOperador = dto->idOperador;
    // The creation and deletion times are also part of base; both copies are filled from the same
    // record so that they agree at load.
    d.dataHoraCriado = dto->base.dataHoraCriado;
    d.dataHoraDeletado = dto->base.dataHoraDeletado;
    d.cliente = VendaClienteStoreFactory::fromDto(dto->cliente);
    d.pagamento = VendaPagamentoStoreFactory::fromDto(dto->pagamento);
    d.delivery = VendaDeliveryStoreFactory::fromDto(dto->delivery);
    if (dto->atendimento) d.atendimento = VendaAtendimentoStoreFactory::fromDto(*dto->atendimento);
    d.itens = itens;
    QList<RecebimentoPtr> rec;
    for (const auto &r : dto->recebimentosPagamentos) rec.append(RecebimentoPagamentoStoreFactory::fromDto(r));
    d.recebimentos = rec;
    d.descontoPercentual = dto->descontoPercentual;
    // A record without a type is read as a negotiation, so the store has a definite type from the
    // start.
    d.tipoVenda = dto->tipoVenda.value_or(EnumTipoVenda::negociacao);
    QList<TaxaServicoPtr> taxas;
    for (const auto &t : dto->taxasServico) taxas.append(VendaTaxaServicoStoreFactory::fromDto(t));
    d.taxasServico = taxas;
    d.finalizacaoAtendimentos = dto->finalizacaoAtendimentos;
    QList<OrdemPagamentoPtr> ordens;
    for (const auto &o : dto->ordensPagamento) ordens.append(VendaOrdemPagamentoStoreFactory::fromDto(o));
    d.ordensPagamento = ordens;
    d.existeCrediarioLiquidado = dto->existeCrediarioLiquidado.value_or(false);
    // The data is moved into the constructor, which takes the reference hash, so the returned sale
    // reports no change until something is edited.
    return std::make_shared<VendaStore>(dto->vendaCancelada.value_or(false), dto->versao, std::move(d));
}

// ---- last sale and service summary -----------------------------------------

void UltimaVendaStore::reset() {
    setVenda(nullptr);
    contasPagarReceber.clear();
    setAnimation(false);
    // The flag and its message are cleared together, so the message of the previous sale cannot
    // appear beside the next one.
    setFinalizadaComPendencia(false, std::nullopt);
    setLoader(false);
}

std::string UltimaVendaStore::toString() const {
    std::string s;
    texto_store::Texto t(s);
    // The accounts in contasPagarReceber are not part of this text, so two states that differ only
    // there read the same.
    t.add("venda", venda)
        .add("loader", loader)
        .add("animation", animation)
        .add("finalizadaComPendencia", finalizadaComPendencia())
        .add("mensagemFinalizadaComPendencia", mensagemFinalizadaComPendencia())
        .add("temVenda", temVenda())
        .add("isDelivery", isDelivery());
    t.fim();
    return s;
}

std::string VendaAtendimentoSimpleStore::toString() const {
    std::string s;
    texto_store::Texto t(s);
    t.add("atendimento", atendimento);
    t.fim();
    return s;
}

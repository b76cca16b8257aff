/*
 * Gathers the instalments a customer can pay in the open sale, tracks which are chosen, and checks
 * the choice on confirmation. load() builds the rows, takes a starting hash and subscribes to each
 * row's selection. From then on a changed selection renews the current hash and calls
 * onSelecaoMudou, while the totals are summed afresh from the chosen rows at each call.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/controllers/recebimento_pagamento_controller.h"

#include <algorithm>

namespace {
// A selection that was never set counts as not chosen.
bool selecionada(const std::shared_ptr<RecebimentoPagamentoStore> &r) { return r->selecionado.value().value_or(false); }
}  // namespace

RecebimentoPagamentoController::RecebimentoPagamentoController(std::shared_ptr<IContaPagarReceberService> contas,
                                                               std::function<TermosCrediarioDto()> termos,
                                                               std::shared_ptr<IFechamentoCaixaService> caixa)
    : contas_(std::move(contas)), termos_(std::move(termos)), caixa_(std::move(caixa)) {}

bool RecebimentoPagamentoController::temSelecionados() const {
    return std::any_of(recebimentosPagamentos.begin(), recebimentosPagamentos.end(), selecionada);
}

bool RecebimentoPagamentoController::selecionarTodos() const {
    // all_of is true for an empty list, so without the first test "select all" would show as
    // ticked with no rows.
    return !recebimentosPagamentos.isEmpty() &&
           std::all_of(recebimentosPagamentos.begin(), recebimentosPagamentos.end(), selecionada);
}

template <class F>
double RecebimentoPagamentoController::somaSelecionadas(F valor) const {
    double t = 0;
    for (const auto &r : recebimentosPagamentos)
        if (selecionada(r)) t += valor(*r);
    return t;
}

double RecebimentoPagamentoController::totalRecebimentos() const {
    return somaSelecionadas([](const RecebimentoPagamentoStore &r) { return r.contaPagarReceber ? r.contaPagarReceber->valor : 0.0; });
}
double RecebimentoPagamentoController::totalJuros() const {
    return somaSelecionadas([](const RecebimentoPagamentoStore &r) { return r.jurosReais(); });
}
double RecebimentoPagamentoController::totalMulta() const {
    return somaSelecionadas([](const RecebimentoPagamentoStore &r) { return r.multaReais(); });
}
double RecebimentoPagamentoController::totalRecebimentosComJurosMulta() const {
    return somaSelecionadas([](const RecebimentoPagamentoStore &r) { return r.valorLiquido(); });
}

size_t RecebimentoPagamentoController::hashDasLinhas() const {
    size_t h = 0;
    // Each result seeds the next, so the order of the rows counts as well as their content.
    for (const auto &r : recebimentosPagamentos) h = qHashMulti(h, r->hash());
    return h;
}

void RecebimentoPagamentoController::observar() {
    // Destroying a QPropertyNotifier ends its subscription: clearing drops the old rows, and the
    // new notifiers must be kept in the member to stay active.
    notifiers_.clear();
    for (const auto &r : recebimentosPagamentos)
        notifiers_.push_back(r->selecionado.addNotifier([this] {
            // The hash is renewed before the callback because the listener reads temAlteracao().
            setHashAtual(hashDasLinhas());
            if (onSelecaoMudou) onSelecaoMudou();
        }));
}

void RecebimentoPagamentoController::load() {
    isLoading = true;
    // The destructor resets isLoading on each way out, also when fetching the terms or the
    // instalments throws.
    struct Fim {
        RecebimentoPagamentoController *c;
        ~Fim() { c->isLoading = false; }
    } fim{this};
    const TermosCrediarioDto termos = termos_ ? termos_() : TermosCrediarioDto{};
    QList<std::shared_ptr<RecebimentoPagamentoStore>> linhas;
    QStringList jaNaVenda;
    if (venda)
        for (const auto &r : venda->recebimentosPagamentos) {
            auto s = RecebimentoPagamentoStoreFactory::fromDto(r);
            s->setSelecionado(true);
            // Remembered so that an instalment already in the sale is not listed a second time as
            // an open one.
            if (r.contaPagarReceber && r.contaPagarReceber->fields.id) jaNaVenda << *r.contaPagarReceber->fields.id;
            linhas << s;
        }
    // Only the sale's own customer's instalments: a customer typed in at the
    // counter has no id, and then none is offered (never everyone's debts).
    const auto idCliente = venda ? venda->idCliente() : std::nullopt;
    if (idCliente)
        for (const auto &conta : contas_->get(idCliente))
            if (!conta.fields.id || !jaNaVenda.contains(*conta.fields.id))
                linhas << RecebimentoPagamentoStoreFactory::novo(conta, termos);
    // Rows are published only once complete; an exception above leaves the previous rows, hashes
    // and subscriptions in place.
    recebimentosPagamentos = linhas;
    hashInicial = hashDasLinhas();
    hashAtual = hashInicial.value();
    // Subscribing last keeps the setSelecionado(true) calls above from counting as user changes.
    observar();
}

void RecebimentoPagamentoController::setSelecionarTodos(bool v) {
    for (const auto &r : recebimentosPagamentos) r->setSelecionado(v);
}

QList<std::shared_ptr<RecebimentoPagamentoStore>> RecebimentoPagamentoController::confirmar() {
    QList<std::shared_ptr<RecebimentoPagamentoStore>> escolhidas;
    for (const auto &r : recebimentosPagamentos)
        if (selecionada(r)) escolhidas << r;
    // With nothing chosen both checks are skipped, so instalments can be taken out of the sale
    // without an open till.
    if (!escolhidas.isEmpty()) {
        if (caixa_) caixa_->validarCaixaAberto();
        std::vector<ContaPagarReceberDto> contas;
        for (const auto &r : escolhidas)
            if (r->contaPagarReceber) contas.push_back(*r->contaPagarReceber);
        contas_->validarContasPagarReceberSelecionadas(contas);
    }
    return escolhidas;
}

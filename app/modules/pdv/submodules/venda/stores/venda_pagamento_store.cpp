/*
 * Keeps a sale's payments in memory, converts them from and to records, and answers totals and
 * questions about payment types. The full list retains payments marked deleted, so records, copies
 * and id renewal cover them too, while the total, the type queries and the text work from the
 * filtered list. Deletion is held twice, as a flag and as a time in the common fields; the record
 * carries only the time, and loading derives the flag from it.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"

std::shared_ptr<VendaFormaPagamentoStore> VendaFormaPagamentoStoreFactory::fromDto(const VendaFormaPagamentoDto &d) {
    auto s = std::make_shared<VendaFormaPagamentoStore>();
    const auto b = BaseStoreFields::fromBaseDtoFields(d.base);
    s->base = b;
    if (d.transacao) s->transacao = VendaFormaPagamentoTransacaoStoreFactory::fromDto(*d.transacao);
    s->idVenda = d.idVenda;
    s->idDispositivo = d.idDispositivo;
    s->fechadoEmCaixa = d.fechadoEmCaixa;
    s->formaPagamento = d.formaPagamento;
    s->pagamentoCanceladoPeloUsuario = d.pagamentoCanceladoPeloUsuario;
    s->bandeiraCartao = d.bandeiraCartao;
    s->cnpjInstituicaoFinanceira = d.cnpjInstituicaoFinanceira;
    s->nomeInstituicaoFinanceira = d.nomeInstituicaoFinanceira;
    s->valor = d.valor;
    s->valorRecebimento = d.valorRecebimento;
    s->valorVenda = d.valorVenda;
    s->vencimento = d.vencimento;
    s->serialOrdemPagamentoAplicativo = d.serialOrdemPagamentoAplicativo;
    s->nomeOrdemPagamentoAplicativo = d.nomeOrdemPagamentoAplicativo;
    s->modificado = false;
    s->deletado = b.dataHoraDeletado.has_value();
    return s;
}

VendaFormaPagamentoDto VendaFormaPagamentoStore::toDto() const {
    VendaFormaPagamentoDto d;
    d.base = base.value().toBaseDtoFields();
    d.idVenda = idVenda;
    d.idDispositivo = idDispositivo;
    d.fechadoEmCaixa = fechadoEmCaixa;
    d.formaPagamento = formaPagamento.value();
    d.pagamentoCanceladoPeloUsuario = pagamentoCanceladoPeloUsuario.value();
    d.bandeiraCartao = bandeiraCartao.value();
    d.cnpjInstituicaoFinanceira = cnpjInstituicaoFinanceira.value();
    d.nomeInstituicaoFinanceira = nomeInstituicaoFinanceira.value();
    d.valor = valor.value();
    d.valorRecebimento = valorRecebimento.value();
    d.valorVenda = valorVenda.value();
    d.vencimento = vencimento.value();
    // Without a transaction the record's optional stays empty, which loading turns back into a
    // null pointer.
    if (auto t = transacao.value()) d.transacao = t->toDto();
    d.serialOrdemPagamentoAplicativo = serialOrdemPagamentoAplicativo.value();
    d.nomeOrdemPagamentoAplicativo = nomeOrdemPagamentoAplicativo.value();
    return d;
}

std::shared_ptr<VendaFormaPagamentoStore> VendaFormaPagamentoStore::clone() const {
    auto s = std::make_shared<VendaFormaPagamentoStore>();
    s->base = base.value().clone();
    // The flag is copied on its own because assigning the common fields does not recompute it.
    s->deletado = deletado.value();
    s->formaPagamento = formaPagamento.value();
    s->pagamentoCanceladoPeloUsuario = pagamentoCanceladoPeloUsuario.value();
    s->bandeiraCartao = bandeiraCartao.value();
    s->nomeInstituicaoFinanceira = nomeInstituicaoFinanceira.value();
    s->cnpjInstituicaoFinanceira = cnpjInstituicaoFinanceira.value();
    s->valor = valor.value();
    s->valorRecebimento = valorRecebimento.value();
    s->valorVenda = valorVenda.value();
    // Unlike loading from a record, which starts with false, a copy keeps the modified state of
    // its source.
    s->modificado = modificado.value();
    s->vencimento = vencimento.value();
    // The transaction is cloned as well, so that renewing the ids of the copy does not rewrite the
    // transaction of the original.
    if (auto t = transacao.value()) s->transacao = t->clone();
    s->serialOrdemPagamentoAplicativo = serialOrdemPagamentoAplicativo.value();
    s->nomeOrdemPagamentoAplicativo = nomeOrdemPagamentoAplicativo.value();
    s->idVenda = idVenda;
    s->idDispositivo = idDispositivo;
    s->fechadoEmCaixa = fechadoEmCaixa;
    return s;
}

bool VendaFormaPagamentoStore::transacaoAtiva() const {
    const auto t = transacao.value();
    // The order matters: the model is dereferenced only after the transaction and the optional are
    // known to be present. A missing model is treated like naoIntegrado, so neither counts as
    // active.
    if (!t || !t->modeloPos || *t->modeloPos == EnumModeloPOS::naoIntegrado) return false;
    return !t->cancelada();
}

bool VendaFormaPagamentoStore::transacaoNovaOrdemPagamento() const {
    if (!transacaoAtiva()) return false;
    // The transaction can be dereferenced here because an active one is never null. It counts as
    // new while it has no creation time, and the payment must also carry an order serial.
    return !transacao.value()->base.value().dataHoraCriado && serialOrdemPagamentoAplicativo.value().has_value();
}

QString VendaFormaPagamentoStore::vencimentoDisplay() const {
    const auto v = vencimento.value();
    // Gives an empty string unless the payment is of the floating kind and has a due date.
    if (!isFlutuante() || !v) return {};
    return formattedOnlyDate(*v);
}

void VendaFormaPagamentoStore::setDeletado() {
    observable::Action acao;
    // Flag and time must change together: the list filter reads the flag, while the record saves
    // only the time.
    deletado = true;
    // The common fields sit inside a property, so they are copied out, changed and assigned back
    // as a whole for the change to be stored.
    auto b = base.value();
    b.dataHoraDeletado = QDateTime::currentDateTime();
    base = b;
}

void VendaFormaPagamentoStore::addValorOperacao(TipoPdvOperacao tipo, double v) {
    // Any type other than Venda adds to the receipt amount. The payment's own valor is left alone:
    // adding 30 for a sale and 20 for another type raises valorVenda by 30 and valorRecebimento by
    // 20.
    if (tipo == TipoPdvOperacao::Venda) valorVenda = valorVenda.value() + v;
    else valorRecebimento = valorRecebimento.value() + v;
}

void VendaFormaPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    // Derived answers are written beside the stored fields, so the text also changes when one of
    // them does.
    t.add("base", base)
        .add("deletado", deletado)
        .add("formaPagamento", formaPagamento)
        .add("pagamentoCanceladoPeloUsuario", pagamentoCanceladoPeloUsuario)
        .add("bandeiraCartao", bandeiraCartao)
        .add("nomeInstituicaoFinanceira", nomeInstituicaoFinanceira)
        .add("cnpjInstituicaoFinanceira", cnpjInstituicaoFinanceira)
        .add("valor", valor)
        .add("valorRecebimento", valorRecebimento)
        .add("valorVenda", valorVenda)
        .add("modificado", modificado)
        .add("vencimento", vencimento)
        .add("transacao", transacao)
        .add("serialOrdemPagamentoAplicativo", serialOrdemPagamentoAplicativo)
        .add("nomeOrdemPagamentoAplicativo", nomeOrdemPagamentoAplicativo)
        .add("fixada", fixada())
        .add("vencimentoDisplay", vencimentoDisplay())
        .add("isFlutuante", isFlutuante())
        .add("compativelComPOS", compativelComPOS())
        .add("transacaoAtiva", transacaoAtiva())
        .add("transacaoNovaOrdemPagamento", transacaoNovaOrdemPagamento());
    t.fim();
}

std::shared_ptr<VendaPagamentoStore> VendaPagamentoStoreFactory::fromDto(const std::optional<VendaPagamento> &dto) {
    // No record gives a null store, whereas a record with no payments gives a store with an empty
    // list.
    if (!dto) return nullptr;
    auto s = std::make_shared<VendaPagamentoStore>();
    QList<FormaPagamentoPtr> lista;
    for (const auto &f : dto->formasPagamento) lista.append(VendaFormaPagamentoStoreFactory::fromDto(f));
    s->formasPagamentosTodas = lista;
    return s;
}

VendaPagamento VendaPagamentoStore::toDto() const {
    VendaPagamento p;
    for (const auto &f : formasPagamentosTodas.value()) p.formasPagamento.push_back(f->toDto());
    return p;
}

std::shared_ptr<VendaPagamentoStore> VendaPagamentoStore::clone() const {
    auto s = std::make_shared<VendaPagamentoStore>();
    QList<FormaPagamentoPtr> lista;
    for (const auto &f : formasPagamentosTodas.value()) lista.append(f->clone());
    s->formasPagamentosTodas = lista;
    return s;
}

// Works in place on every payment, deleted ones included, so a caller that needs the old ids must
// call it on a clone.
void VendaPagamentoStore::renovarIds(const std::optional<QString> &idVenda) {
    for (const auto &f : formasPagamentosTodas.value()) {
        f->base = baseRenovada(f->base.value());
        f->idVenda = idVenda;
        if (const auto t = f->transacao.value()) {
            t->base = baseRenovada(t->base.value());
            // Must follow the renewal of the payment's common fields above, or the transaction
            // would point to the old payment id.
            t->idVendaFormaPagamento = f->base.value().id;
        }
    }
}

QList<FormaPagamentoPtr> VendaPagamentoStore::formasPagamentos() const {
    QList<FormaPagamentoPtr> r;
    // The result is a new list of the same objects, so changing a payment obtained here changes
    // the one held by the sale.
    for (const auto &f : formasPagamentosTodas.value())
        if (!f->deletado.value()) r.append(f);
    return r;
}

double VendaPagamentoStore::valorTotalPago() const {
    double soma = 0;
    for (const auto &f : formasPagamentos()) soma += f->valor.value();
    // Rounding removes the residue of binary addition: 0.1 + 0.2 sums to 0.30000000000000004 and
    // is returned as 0.3. With no payments the result is 0.
    return toRound(soma, 2);
}

bool VendaPagamentoStore::temPagamentoEm(EnumFormaPagamento tipo) const {
    for (const auto &f : formasPagamentos())
        if (f->formaPagamento.value() == tipo) return true;
    return false;
}

bool VendaPagamentoStore::temPagamentoEmCartao() const {
    for (const auto &f : formasPagamentos())
        if (isCartao(f->formaPagamento.value())) return true;
    return false;
}

void VendaPagamentoStore::removerPagamento(const FormaPagamentoPtr &forma) {
    observable::Action acao;
    // A payment without a creation time is dropped from the list altogether. One that has it
    // stays, marked deleted, so that the next record still reports the deletion.
    if (!forma->base.value().dataHoraCriado) {
        auto lista = formasPagamentosTodas.value();
        // The edited list is a copy, and the property is assigned only when something was really
        // removed.
        if (lista.removeAll(forma) > 0) formasPagamentosTodas = lista;
        return;
    }
    for (const auto &f : formasPagamentosTodas.value()) {
        // Matching is by id rather than by pointer, so a clone passed in still marks the payment
        // held here. Only the first match is marked, and an unknown id changes nothing.
        if (f->base.value().id == forma->base.value().id) {
            f->setDeletado();
            f->setPagCanceladoPeloUsuario();
            return;
        }
    }
}

void VendaPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    // Uses the filtered list, so marking a payment deleted takes it out of the text.
    t.add("formasPagamentos", formasPagamentos())
        .add("valorTotalPago", valorTotalPago())
        .add("temPagamentoEmDinheiro", temPagamentoEmDinheiro())
        .add("temPagamentoEmCartao", temPagamentoEmCartao())
        .add("temPagamentoEmCartaoCredito", temPagamentoEmCartaoCredito())
        .add("temPagamentoEmCartaoDebito", temPagamentoEmCartaoDebito())
        .add("temPagamentoEmValeAlimentacao", temPagamentoEmValeAlimentacao())
        .add("temPagamentoEmValeRefeicao", temPagamentoEmValeRefeicao())
        .add("temPagamentoEmCrediario", temPagamentoEmCrediario())
        .add("temPagamentoEmPix", temPagamentoEmPix())
        .add("temPagamentoEmOutros", temPagamentoEmOutros());
    t.fim();
}

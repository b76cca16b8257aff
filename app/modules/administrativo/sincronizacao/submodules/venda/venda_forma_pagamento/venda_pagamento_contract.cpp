/*
 * Converts the payment side of a sale to JSON and back: the payment line with its nested terminal
 * transaction, the payment order and the service fee. Each toJson accepts a contract without a
 * record and then writes null in the keys it sets; each fromJson fills local values first and
 * assigns dto after the record's own keys have been read. The payment line drives the
 * transaction's contract itself and passes on the device id it has chosen. How strict a read is
 * varies by key: some codes fall back to a default, some become empty and some stop the read.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_forma_pagamento/venda_pagamento_contract.h"

using namespace contrato_venda;
using contrato::dataHora;
using contrato::decimal;
using contrato::texto;

// The common fields are optional in this record, so camposDe turns a missing set into the null
// pointer that base accepts.
VendaFormaPagamentoTransacaoContract::Json VendaFormaPagamentoTransacaoContract::toJson() const {
    const VendaFormaPagamentoTransacaoDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    // Copies one optional text by pointer to member, so that the missing record and the empty
    // field both end as null without repeating the test on each line.
    auto t = [&](std::optional<QString> VendaFormaPagamentoTransacaoDto::*campo) { return texto(r ? r->*campo : std::nullopt); };
    j["idTransacao"] = t(&VendaFormaPagamentoTransacaoDto::idTransacao);
    j["idVendaFormaPagamento"] = t(&VendaFormaPagamentoTransacaoDto::idVendaFormaPagamento);
    j["nsuTransacao"] = t(&VendaFormaPagamentoTransacaoDto::nsuTransacao);
    j["codigoAutorizacao"] = t(&VendaFormaPagamentoTransacaoDto::codigoAutorizacao);
    j["codigoTransacao"] = t(&VendaFormaPagamentoTransacaoDto::codigoTransacao);
    j["tipoParcelamento"] = codigo(r ? r->tipoParcelamento : std::nullopt);
    j["parcelas"] = r ? Json(r->parcelas) : Json(nullptr);
    j["modeloPos"] = codigo(r ? r->modeloPos : std::nullopt);
    // The key and the field have different names. fromJson uses the same pair, and both sides have
    // to change together.
    j["idPagamentoIntegradoAplicativo"] = t(&VendaFormaPagamentoTransacaoDto::idConfigPagamentoIntegradoPos);
    j["serialPagamentoIntegradoAplicativo"] = t(&VendaFormaPagamentoTransacaoDto::serialPagamentoIntegradoAplicativo);
    j["dataHoraTransacao"] = dataHora(r ? r->dataHoraTransacao : std::nullopt);
    j["serialDispositivo"] = t(&VendaFormaPagamentoTransacaoDto::serialDispositivo);
    return j;
}

// The ids, the NSU and the authorization code are read as required keys, while the transaction
// code, the integration data, the time and the serial may be missing.
void VendaFormaPagamentoTransacaoContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaFormaPagamentoTransacaoDto r;
    r.base = l.base();
    r.idTransacao = l.textoObrigatorio("idTransacao");
    r.idVendaFormaPagamento = l.textoObrigatorio("idVendaFormaPagamento");
    r.nsuTransacao = l.textoObrigatorio("nsuTransacao");
    r.codigoAutorizacao = l.textoObrigatorio("codigoAutorizacao");
    r.codigoTransacao = l.texto("codigoTransacao");
    // A missing code is looked up as 0, unlike modeloPos below, where a missing code stays empty.
    // A code that is present but has no member gives an empty value in both.
    r.tipoParcelamento = enumGetByValue<EnumTipoParcelamentoPos>(inteiro32(l, "tipoParcelamento").value_or(0));
    // A missing count stops the read, and so does one that does not fit in 32 bits, such as
    // 3000000000.
    r.parcelas = inteiro32Obrigatorio(l, "parcelas");
    r.modeloPos = codigo<EnumModeloPOS>(l, "modeloPos");
    r.idConfigPagamentoIntegradoPos = l.texto("idPagamentoIntegradoAplicativo");
    r.serialPagamentoIntegradoAplicativo = l.texto("serialPagamentoIntegradoAplicativo");
    r.dataHoraTransacao = l.dataHora("dataHoraTransacao");
    r.serialDispositivo = l.texto("serialDispositivo");
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

// Unlike the other records here, the line may carry its own device id, which then takes the place
// of the contract's in the envelope.
VendaFormaPagamentoContract::Json VendaFormaPagamentoContract::toJson() const {
    const VendaFormaPagamentoDto *r = registro();
    // The line's own device wins when it is not empty. A payment taken on device A and sent by
    // device B goes up with A; with an empty id it goes up with B.
    const QString dispositivo = r && !r->idDispositivo.isEmpty() ? r->idDispositivo : idDispositivo;
    Json j = base(r ? &r->base : nullptr, dispositivo);
    j["formaPagamento"] = r ? Json(enumValor(r->formaPagamento)) : Json(nullptr);
    j["pagamentoCanceladoPeloUsuario"] = r ? Json(r->pagamentoCanceladoPeloUsuario) : Json(nullptr);
    j["valor"] = r ? decimal(r->valor) : Json(nullptr);
    j["valorRecebimento"] = r ? decimal(r->valorRecebimento) : Json(nullptr);
    j["valorVenda"] = r ? decimal(r->valorVenda) : Json(nullptr);
    j["vencimento"] = dataHora(r ? r->vencimento : std::nullopt);
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    j["bandeiraCartao"] = codigo(r ? r->bandeiraCartao : std::nullopt);
    j["nomeInstituicaoFinanceira"] = texto(r ? r->nomeInstituicaoFinanceira : std::nullopt);
    j["cnpjInstituicaoFinanceira"] = texto(r ? r->cnpjInstituicaoFinanceira : std::nullopt);
    // The transaction gets the device chosen above, not the contract's, so a line and its
    // transaction carry the same one. A line without a transaction has null here.
    j["vendaFormaPagamentoTransacao"] =
        r && r->transacao ? VendaFormaPagamentoTransacaoContract(*r->transacao, dispositivo).toJson() : Json(nullptr);
    j["serialOrdemPagamentoAplicativo"] = texto(r ? r->serialOrdemPagamentoAplicativo : std::nullopt);
    j["nomeOrdemPagamentoAplicativo"] = texto(r ? r->nomeOrdemPagamentoAplicativo : std::nullopt);
    return j;
}

// The device id is kept twice, in the line and in the contract, so that a later toJson finds the
// line's own device again.
void VendaFormaPagamentoContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaFormaPagamentoDto r;
    r.base = l.base();
    r.idDispositivo = l.idDispositivo();
    // The line's kind has no empty value here: an unknown code stays cash.
    r.formaPagamento = codigo<EnumFormaPagamento>(l, "formaPagamento").value_or(EnumFormaPagamento::dinheiro);
    r.pagamentoCanceladoPeloUsuario = l.booleanoObrigatorio("pagamentoCanceladoPeloUsuario");
    r.valor = l.decimalOu("valor", 0.0);
    // Of the three amounts only this one is read as required; valor and valorVenda become 0.0 when
    // missing.
    r.valorRecebimento = l.decimalObrigatorio("valorRecebimento");
    r.valorVenda = l.decimalOu("valorVenda", 0.0);
    r.vencimento = l.dataHora("vencimento");
    r.idVenda = l.texto("idVenda");
    // An unknown card brand becomes empty and does not fail the read, so a new code on the wire
    // costs only this field.
    r.bandeiraCartao = codigo<EnumBandeiraCartao>(l, "bandeiraCartao");
    r.nomeInstituicaoFinanceira = l.texto("nomeInstituicaoFinanceira");
    r.cnpjInstituicaoFinanceira = l.texto("cnpjInstituicaoFinanceira");
    // The nested contract is used only to parse: its dto is taken over by the line and its own
    // device id is dropped. A value that is not an object stops the read of the whole line.
    if (const Json *t = l.valor("vendaFormaPagamentoTransacao")) {
        if (!t->is_object()) contrato::falhar("vendaFormaPagamentoTransacao", "objeto esperado");
        VendaFormaPagamentoTransacaoContract c;
        c.fromJson(*t);
        r.transacao = c.dto;
    }
    r.serialOrdemPagamentoAplicativo = l.texto("serialOrdemPagamentoAplicativo");
    r.nomeOrdemPagamentoAplicativo = l.texto("nomeOrdemPagamentoAplicativo");
    // Set here and not read, and toJson sends no key for it: the mark does not travel, and a line
    // read from JSON starts as not counted.
    r.fechadoEmCaixa = false;
    // Has to come before the move on the next line, which may leave r's text empty.
    idDispositivo = r.idDispositivo;
    dto = std::move(r);
}

// Optional common fields are handled as in the transaction, and the device id is the contract's,
// since an order has none of its own.
VendaOrdemPagamentoContract::Json VendaOrdemPagamentoContract::toJson() const {
    const VendaOrdemPagamentoDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    j["idOrdemPagamento"] = r ? Json(r->idOrdemPagamento) : Json(nullptr);
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    j["status"] = r ? Json(enumValor(r->status)) : Json(nullptr);
    j["nomePOS"] = r ? texto(r->nomePOS) : Json(nullptr);
    return j;
}

// Reads into locals because the order is built in a single call to novo, which needs the values
// together.
void VendaOrdemPagamentoContract::fromJson(const Json &json) {
    Leitor l(json);
    BaseDtoFields campos = l.base();
    const int idOrdem = inteiro32Obrigatorio(l, "idOrdemPagamento");
    auto idVenda = l.texto("idVenda");
    // The two failures are treated differently: a missing status stops the read, while a code that
    // no member has becomes pendente.
    const auto status = enumGetByValue<EnumStatusOrdemPagamento>(inteiro32Obrigatorio(l, "status"))
                            .value_or(EnumStatusOrdemPagamento::pendente);
    const QString nome = l.textoObrigatorio("nomePOS");
    dto = VendaOrdemPagamentoDto::novo(campos, idOrdem, std::move(idVenda), nome, status);
    idDispositivo = l.idDispositivo();
}

// Writes the fee whether it was selected or not; the selecionada flag is what tells the two apart
// on the other side.
VendaTaxaServicoContract::Json VendaTaxaServicoContract::toJson() const {
    const VendaTaxaServicoDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    j["idTaxaServico"] = texto(r ? r->idTaxaServico : std::nullopt);
    j["tipo"] = r ? Json(enumValor(r->tipo)) : Json(nullptr);
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["obrigatoria"] = r ? Json(r->obrigatoria) : Json(nullptr);
    j["selecionada"] = r ? Json(r->selecionada) : Json(nullptr);
    j["valor"] = r ? decimal(r->valor) : Json(nullptr);
    j["valorTotal"] = r ? decimal(r->valorTotal) : Json(nullptr);
    return j;
}

void VendaTaxaServicoContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaTaxaServicoDto r;
    r.base = l.base();
    r.idVenda = l.texto("idVenda");
    r.idTaxaServico = l.textoObrigatorio("idTaxaServico");
    // No default here, unlike the order's status: a missing or unknown kind stops the read, so a
    // fee is not taken in under a kind it does not have.
    r.tipo = codigoObrigatorio<EnumTipoTaxaServico>(l, "tipo");
    r.nome = l.textoObrigatorio("nome");
    r.obrigatoria = l.booleanoObrigatorio("obrigatoria");
    r.selecionada = l.booleanoObrigatorio("selecionada");
    r.valor = l.decimalObrigatorio("valor");
    // The total may be missing and is then 0.0; it is not worked out from valor, which is read as
    // required just above.
    r.valorTotal = l.decimalOu("valorTotal", 0.0);
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

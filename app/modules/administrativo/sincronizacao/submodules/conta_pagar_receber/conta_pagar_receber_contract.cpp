/*
 * Converts receivables and their receipts to the JSON used within sales, and back. Both writers
 * accept a missing record, and both readers fill a local record before moving it into the
 * contract. Amounts fall back to 0.0 on reading, while texts and dates stay unset.
 */
#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_contract.h"

using namespace contrato_venda;
using contrato::dataHora;
using contrato::decimal;
using contrato::texto;

ContaPagarReceberContract::Json ContaPagarReceberContract::toJson() const {
    const ContaPagarReceberDto *r = registro();
    Json j = base(r ? &r->fields : nullptr, idDispositivo);
    j["tipoConta"] = codigo(r ? r->tipoConta : std::nullopt);
    // Unset, false and no record all become 0, so the three cannot be told apart on the wire.
    j["positivaNegativa"] = r && r->positivaNegativa.value_or(false) ? 1 : 0;
    j["valor"] = r ? decimal(r->valor) : Json(nullptr);
    j["vencimento"] = dataHora(r ? r->vencimento : std::nullopt);
    j["documento"] = texto(r ? r->documento : std::nullopt);
    j["idCliente"] = texto(r ? r->idCliente : std::nullopt);
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    j["idVendaFormaPagamento"] = texto(r ? r->idVendaFormaPagamento : std::nullopt);
    return j;
}

void ContaPagarReceberContract::fromJson(const Json &json) {
    Leitor l(json);
    ContaPagarReceberDto r;
    r.fields = l.base();
    r.tipoConta = codigo<EnumTipoConta>(l, "tipoConta");
    // Set by the number 1 in any form (1 or 1.0); anything else leaves it unset.
    const Json *p = l.valor("positivaNegativa");
    // True goes out as 1 and returns as true, but false goes out as 0 and returns unset. A JSON
    // true or the text "1" is not a number and also leaves it unset, so code using the flag must
    // treat unset as false.
    if (p && p->is_number() && p->get<double>() == 1.0) r.positivaNegativa = true;
    r.valor = l.decimalOu("valor", 0.0);
    r.vencimento = l.dataHora("vencimento");
    r.documento = l.texto("documento");
    r.idCliente = l.texto("idCliente");
    r.idVenda = l.texto("idVenda");
    r.idVendaFormaPagamento = l.texto("idVendaFormaPagamento");
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

RecebimentoPagamentoContract::Json RecebimentoPagamentoContract::toJson() const {
    const RecebimentoPagamentoDto *r = registro();
    Json j = base(r ? &r->fields : nullptr, idDispositivo);
    // Takes a pointer to a double member so that each amount shares one null test: a missing
    // record gives null, an amount of zero gives 0.0.
    auto d = [&](double RecebimentoPagamentoDto::*campo) { return r ? decimal(r->*campo) : Json(nullptr); };
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    // Null when there is no record, no receivable, or a receivable without an id.
    j["idContaPagarReceber"] = texto(r && r->contaPagarReceber ? r->contaPagarReceber->fields.id : std::nullopt);
    j["valor"] = d(&RecebimentoPagamentoDto::valor);
    j["carencia"] = r ? Json(r->carencia) : Json(nullptr);
    j["tipoJuros"] = codigo(r ? r->tipoJuros : std::nullopt);
    j["jurosPercentual"] = d(&RecebimentoPagamentoDto::jurosPercentual);
    j["jurosReais"] = d(&RecebimentoPagamentoDto::jurosReais);
    j["multaPercentual"] = d(&RecebimentoPagamentoDto::multaPercentual);
    j["multaReais"] = d(&RecebimentoPagamentoDto::multaReais);
    j["valorLiquido"] = d(&RecebimentoPagamentoDto::valorLiquido);
    j["dataLiquidacao"] = dataHora(r ? r->dataLiquidacao : std::nullopt);
    j["valorLiquidado"] = d(&RecebimentoPagamentoDto::valorLiquidado);
    return j;
}

void RecebimentoPagamentoContract::fromJson(const Json &json) {
    Leitor l(json);
    RecebimentoPagamentoDto r;
    r.fields = l.base();
    r.idVenda = l.texto("idVenda");
    ContaPagarReceberDto conta;
    conta.fields.id = l.texto("idContaPagarReceber");
    // The receivable is a shell with nothing but its id read, and it is set even when the id was
    // missing. Test the id, not the presence of the object, and do not take its other fields for
    // real data.
    r.contaPagarReceber = conta;
    r.valor = l.decimalOu("valor", 0.0);
    // A missing grace period becomes 0, so it reads the same as one sent as 0.
    r.carencia = inteiro32(l, "carencia").value_or(0);
    r.tipoJuros = codigo<EnumTipoJuros>(l, "tipoJuros");
    r.jurosPercentual = l.decimalOu("jurosPercentual", 0.0);
    r.jurosReais = l.decimalOu("jurosReais", 0.0);
    r.multaPercentual = l.decimalOu("multaPercentual", 0.0);
    r.multaReais = l.decimalOu("multaReais", 0.0);
    r.valorLiquido = l.decimalOu("valorLiquido", 0.0);
    r.dataLiquidacao = l.dataHora("dataLiquidacao");
    r.valorLiquidado = l.decimalOu("valorLiquidado", 0.0);
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

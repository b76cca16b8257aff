/*
 * Converts sale lines, their add-ons and their compositions between DTOs and the JSON exchanged
 * with the cloud. The writers emit the full set of keys whether or not a value is there, so a
 * contract without a record still has its whole shape, with nulls in place of values. The readers
 * fill a local DTO through a Leitor and hand it to the contract only after the record's fields
 * have been read. A line carries its add-ons and its transfer nested, each converted by its own
 * contract, and passes its device id down to them.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item/venda_item_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_contract.h"

using namespace contrato_venda;
using contrato::dataHora;
using contrato::decimal;
using contrato::texto;

// registro() may give no record, so each read of r is guarded. A plain field needs an explicit
// JSON null for that case, while an optional one passes std::nullopt to the helper, which covers
// both no record and no value.
VendaItemComplementoItemContract::Json VendaItemComplementoItemContract::toJson() const {
    const VendaItemComplementoItemDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    j["descricao"] = r ? texto(r->descricao) : Json(nullptr);
    j["preco"] = r ? decimal(r->preco) : Json(nullptr);
    j["descricaoComplemento"] = texto(r ? r->descricaoComplemento : std::nullopt);
    j["limiteMinimoComplemento"] = decimal(r ? r->limiteMinimoComplemento : std::nullopt);
    j["limiteMaximoComplemento"] = decimal(r ? r->limiteMaximoComplemento : std::nullopt);
    j["idVendaItem"] = texto(r ? r->idVendaItem : std::nullopt);
    j["idComplemento"] = texto(r ? r->idComplemento : std::nullopt);
    return j;
}

// The description and the price are plain fields in the DTO, so they fall back to an empty string
// and 0.0. The other fields stay optional and keep the difference between no value and an empty or
// zero one.
void VendaItemComplementoItemContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaItemComplementoItemDto r;
    r.base = l.base();
    r.descricao = l.texto("descricao").value_or(QString());
    r.preco = l.decimalOu("preco", 0.0);
    r.descricaoComplemento = l.texto("descricaoComplemento");
    r.limiteMinimoComplemento = l.decimal("limiteMinimoComplemento");
    r.limiteMaximoComplemento = l.decimal("limiteMaximoComplemento");
    r.idVendaItem = l.texto("idVendaItem");
    r.idComplemento = l.texto("idComplemento");
    // Assigned only once the fields are read: an exception thrown by a read above leaves the
    // previous record in place.
    dto = r;
    idDispositivo = l.idDispositivo();
}

VendaItemContract::Json VendaItemContract::toJson() const {
    const VendaItemDto *r = registro();
    // The line holds its base fields by value, so their address is enough; the add-on and the
    // composition go through camposDe instead.
    Json j = base(r ? &r->base : nullptr, idDispositivo);
    // The three helpers take a pointer to member, so the null check is written once per kind of
    // field: d for a plain double, od for an optional one, t for optional text. A field whose type
    // changes in the DTO must change helper too, or the call no longer compiles.
    auto d = [&](double VendaItemDto::*campo) { return r ? decimal(r->*campo) : Json(nullptr); };
    auto od = [&](std::optional<double> VendaItemDto::*campo) { return decimal(r ? r->*campo : std::nullopt); };
    auto t = [&](std::optional<QString> VendaItemDto::*campo) { return texto(r ? r->*campo : std::nullopt); };
    j["descricao"] = t(&VendaItemDto::descricao);
    j["unidade"] = t(&VendaItemDto::unidade);
    j["casasDecimaisUnidade"] = r ? Json(r->casasDecimaisUnidade) : Json(nullptr);
    j["precoCustoUnitario"] = od(&VendaItemDto::precoCustoUnitario);
    j["outrosCustosUnitario"] = od(&VendaItemDto::outrosCustosUnitario);
    j["margem"] = od(&VendaItemDto::margem);
    j["valorUnitario"] = d(&VendaItemDto::valorUnitario);
    j["qtd"] = d(&VendaItemDto::qtd);
    j["valorTotalBruto"] = d(&VendaItemDto::valorTotalBruto);
    j["descontoPercentual"] = d(&VendaItemDto::descontoPercentual);
    j["descontoReais"] = d(&VendaItemDto::descontoReais);
    j["informadoDescontoPercentualOuReais"] = contrato::booleano(r ? r->informadoDescontoPercentualOuReais : std::nullopt);
    j["valorTotalLiquido"] = d(&VendaItemDto::valorTotalLiquido);
    j["descontoReaisOperacao"] = od(&VendaItemDto::descontoReaisOperacao);
    j["valorTotalOperacao"] = d(&VendaItemDto::valorTotalOperacao);
    j["cancelado"] = r ? Json(r->cancelado) : Json(nullptr);
    j["idVenda"] = t(&VendaItemDto::idVenda);
    j["idVendaItemComposicao"] = t(&VendaItemDto::idVendaItemComposicao);
    j["idProduto"] = t(&VendaItemDto::idProduto);
    j["taxaEntregaReaisOperacao"] = od(&VendaItemDto::taxaEntregaReaisOperacao);
    j["taxaServicoReaisOperacao"] = od(&VendaItemDto::taxaServicoReaisOperacao);
    // The one key that is not null without a record: it is an empty array then, so it is an array
    // in both cases. Each add-on is written with the device id of this line.
    j["vendaItemComplementoItems"] =
        r ? contrato::lista<VendaItemComplementoItemContract>(r->vendaItemComplementoItems, idDispositivo) : Json::array();
    j["observacao"] = t(&VendaItemDto::observacao);
    j["comissaoPercentual"] = d(&VendaItemDto::comissaoPercentual);
    j["comissaoReais"] = d(&VendaItemDto::comissaoReais);
    // Only the id goes out. A line without a seller gives null, and the name held in the DTO is
    // left out of the JSON.
    j["idOperador"] = r && r->operador ? texto(r->operador->id) : Json(nullptr);
    j["vendaItemTransferencia"] = r && r->vendaItemTransferencia
                                      ? VendaItemTransferenciaContract(*r->vendaItemTransferencia, idDispositivo).toJson()
                                      : Json(nullptr);
    j["valorTotalComplementos"] = od(&VendaItemDto::valorTotalComplementos);
    j["idPedidoMenuDigital"] = t(&VendaItemDto::idPedidoMenuDigital);
    j["codigoPedidoMenuDigital"] = t(&VendaItemDto::codigoPedidoMenuDigital);
    j["idPontoImpressaoConfig"] = t(&VendaItemDto::idPontoImpressaoConfig);
    j["codigoPedido"] = t(&VendaItemDto::codigoPedido);
    j["dataHoraFinalizadoPreparoKds"] = dataHora(r ? r->dataHoraFinalizadoPreparoKds : std::nullopt);
    j["statusProducaoKds"] = contrato::inteiro(r ? r->statusProducaoKds : std::nullopt);
    return j;
}

void VendaItemContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaItemDto r;
    r.base = l.base();
    r.descricao = l.texto("descricao");
    r.unidade = l.texto("unidade");
    // Read as obligatory, like qtd and descontoPercentual below: these three have no fallback,
    // whereas the other amounts of the line do.
    r.casasDecimaisUnidade = inteiro32Obrigatorio(l, "casasDecimaisUnidade");
    // This field is optional in the DTO, yet it is read with a fallback of 0.0. A line written
    // with a null cost therefore comes back holding 0.0, not std::nullopt. The same goes for the
    // other optional amounts read with decimalOu, such as margem and the delivery and service
    // fees.
    r.precoCustoUnitario = l.decimalOu("precoCustoUnitario", 0.0);
    r.outrosCustosUnitario = l.decimalOu("outrosCustosUnitario", 0.0);
    r.margem = l.decimalOu("margem", 0.0);
    r.valorUnitario = l.decimalOu("valorUnitario", 0.0);
    r.qtd = l.decimalObrigatorio("qtd");
    r.valorTotalBruto = l.decimalOu("valorTotalBruto", 0.0);
    r.descontoPercentual = l.decimalObrigatorio("descontoPercentual");
    r.descontoReais = l.decimalOu("descontoReais", 0.0);
    // Kept optional, so three states survive the trip: true, false and not informed.
    r.informadoDescontoPercentualOuReais = l.booleano("informadoDescontoPercentualOuReais");
    r.valorTotalLiquido = l.decimalOu("valorTotalLiquido", 0.0);
    r.descontoReaisOperacao = l.decimalOu("descontoReaisOperacao", 0.0);
    r.valorTotalOperacao = l.decimalOu("valorTotalOperacao", 0.0);
    // A line without this key counts as live; the composition below demands the key instead.
    r.cancelado = l.booleanoOu("cancelado", false);
    r.idVenda = l.texto("idVenda");
    r.idVendaItemComposicao = l.texto("idVendaItemComposicao");
    r.idProduto = l.texto("idProduto");
    r.taxaEntregaReaisOperacao = l.decimalOu("taxaEntregaReaisOperacao", 0.0);
    r.taxaServicoReaisOperacao = l.decimalOu("taxaServicoReaisOperacao", 0.0);
    r.vendaItemComplementoItems = l.lista<VendaItemComplementoItemContract>("vendaItemComplementoItems");
    r.observacao = l.texto("observacao");
    r.comissaoPercentual = l.decimalOu("comissaoPercentual", 0.0);
    r.comissaoReais = l.decimalOu("comissaoReais", 0.0);
    // The name starts empty because only the id is in the JSON. Without an id the line has no
    // seller at all, rather than one with an empty id.
    if (auto operador = l.texto("idOperador")) r.operador = VendaOperador{*operador, QString()};
    // A line that was never moved has no value here and skips the block, leaving the transfer
    // unset. A value of another type, such as a text or a list, is refused by name before the
    // nested contract tries to read it.
    if (const Json *t = l.valor("vendaItemTransferencia")) {
        if (!t->is_object()) contrato::falhar("vendaItemTransferencia", "objeto esperado");
        VendaItemTransferenciaContract c;
        c.fromJson(*t);
        // Only the nested record is kept. The device id read by the nested contract is dropped,
        // since the line has its own.
        r.vendaItemTransferencia = c.dto;
    }
    r.valorTotalComplementos = l.decimalOu("valorTotalComplementos", 0.0);
    r.idPedidoMenuDigital = l.texto("idPedidoMenuDigital");
    r.codigoPedidoMenuDigital = l.texto("codigoPedidoMenuDigital");
    r.idPontoImpressaoConfig = l.texto("idPontoImpressaoConfig");
    r.codigoPedido = l.texto("codigoPedido");
    r.dataHoraFinalizadoPreparoKds = l.dataHora("dataHoraFinalizadoPreparoKds");
    r.statusProducaoKds = inteiro32(l, "statusProducaoKds");
    // Moved, as r owns the list of add-ons and is not used again.
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

// Follows the line's writer with two helpers instead of three, because the amounts of a
// composition are all plain doubles. Its item lines are not written; they point to it through
// idVendaItemComposicao.
VendaItemComposicaoContract::Json VendaItemComposicaoContract::toJson() const {
    const VendaItemComposicaoDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    auto d = [&](double VendaItemComposicaoDto::*campo) { return r ? decimal(r->*campo) : Json(nullptr); };
    auto t = [&](std::optional<QString> VendaItemComposicaoDto::*campo) { return texto(r ? r->*campo : std::nullopt); };
    j["idProduto"] = t(&VendaItemComposicaoDto::idProduto);
    j["idVenda"] = t(&VendaItemComposicaoDto::idVenda);
    j["descricao"] = t(&VendaItemComposicaoDto::descricao);
    j["unidade"] = t(&VendaItemComposicaoDto::unidade);
    j["casasDecimaisUnidade"] = r ? Json(r->casasDecimaisUnidade) : Json(nullptr);
    // The enum goes out as the value enumValor gives, and fromJson turns that value back with
    // codigoObrigatorio. A new kind of composition has to be known to both directions.
    j["tipoProdutoComposicao"] = r ? Json(enumValor(r->tipoProdutoComposicao)) : Json(nullptr);
    j["qtd"] = d(&VendaItemComposicaoDto::qtd);
    j["valorUnitario"] = d(&VendaItemComposicaoDto::valorUnitario);
    j["valorTotalBruto"] = d(&VendaItemComposicaoDto::valorTotalBruto);
    j["descontoPercentual"] = d(&VendaItemComposicaoDto::descontoPercentual);
    j["descontoReais"] = d(&VendaItemComposicaoDto::descontoReais);
    j["valorTotalLiquido"] = d(&VendaItemComposicaoDto::valorTotalLiquido);
    j["cancelado"] = r ? Json(r->cancelado) : Json(nullptr);
    j["observacao"] = t(&VendaItemComposicaoDto::observacao);
    j["idPontoImpressaoConfig"] = t(&VendaItemComposicaoDto::idPontoImpressaoConfig);
    return j;
}

// Stricter than the line's reader: the amounts, the kind and the cancelled flag are all
// obligatory, so no total is silently filled with zero. Only the texts and ids may be missing.
void VendaItemComposicaoContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaItemComposicaoDto r;
    r.base = l.base();
    r.idProduto = l.texto("idProduto");
    r.idVenda = l.texto("idVenda");
    r.descricao = l.texto("descricao");
    r.unidade = l.texto("unidade");
    r.casasDecimaisUnidade = inteiro32Obrigatorio(l, "casasDecimaisUnidade");
    r.tipoProdutoComposicao = codigoObrigatorio<EnumTipoProdutoComposicao>(l, "tipoProdutoComposicao");
    r.qtd = l.decimalObrigatorio("qtd");
    r.valorUnitario = l.decimalObrigatorio("valorUnitario");
    r.valorTotalBruto = l.decimalObrigatorio("valorTotalBruto");
    r.descontoPercentual = l.decimalObrigatorio("descontoPercentual");
    r.descontoReais = l.decimalObrigatorio("descontoReais");
    r.valorTotalLiquido = l.decimalObrigatorio("valorTotalLiquido");
    r.cancelado = l.booleanoObrigatorio("cancelado");
    r.observacao = l.texto("observacao");
    r.idPontoImpressaoConfig = l.texto("idPontoImpressaoConfig");
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}

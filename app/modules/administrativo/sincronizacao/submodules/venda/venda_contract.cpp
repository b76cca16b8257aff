/*
 * Turns a sale into one flat JSON object and back, with helpers for the delivery, online order and
 * customer keys. Writing starts from the common envelope, adds the sale's own keys and hands each
 * child list, and the service, to the contract of its kind along with the sender's device id. A
 * single value with no source is written as null, so the keys set here do not vary with the sale.
 * Reading fills a local sale and stores it in dto only at the end, so a read that fails midway
 * leaves the earlier dto in place. The directions are not exact mirrors: some empty values come
 * back as zero, a default code or an empty nested object.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_agora.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_forma_pagamento/venda_pagamento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item/venda_item_contract.h"
#include "app/shared/dtos/horas_locais.h"
#include "app/shared/utils/uf.h"

using namespace contrato_venda;
using contrato::booleano;
using contrato::dataHora;
using contrato::decimal;
using contrato::texto;

namespace {

// The empty side of the conditionals below. It is a const lvalue of the same type as the optional
// texts read through const pointers, so the conditional yields a reference; std::nullopt there
// would make it build a temporary copy of the text.
const std::optional<QString> kNenhum;

// The status time as it is held: a UTC time keeps its "Z".
Json dataHoraComoGuardada(const std::optional<QDateTime> &v) {
    // An invalid time counts as no time and is written as null, not as an empty string.
    if (!v || !v->isValid()) return nullptr;
    // Noon UTC on 1 May 2024 gives "2024-05-01T12:00:00.000Z": Qt adds the "Z" because the time
    // spec is UTC. Other time specs take the common conversion on the next line.
    if (v->timeSpec() == Qt::UTC) return v->toString(Qt::ISODateWithMs).toStdString();
    return dateTimeToIso(*v).toStdString();
}

// Accepts a null delivery and still sets its keys, with null in them. The payment part is optional
// inside the delivery, so p is null when either of the two is missing and one test of p covers
// both cases.
void escreverEntrega(Json &j, const VendaDelivery *d) {
    const VendaDeliveryPagamento *p = d && d->pagamento ? &*d->pagamento : nullptr;
    // Name and value go out as null together when there is no fee. lerEntrega relies on this,
    // since it takes the presence of the name as the sign that a fee exists.
    j["deliveryTaxaNome"] = d && d->taxaEntrega ? texto(d->taxaEntrega->nome) : Json(nullptr);
    j["deliveryTaxaValor"] = d && d->taxaEntrega ? decimal(d->taxaEntrega->valor) : Json(nullptr);
    j["deliveryStatus"] = codigo(d ? d->status : std::nullopt);
    j["deliveryStatusDataHora"] = dataHoraComoGuardada(d ? d->statusDataHora : std::nullopt);
    j["deliveryTipoEntrega"] = codigo(d ? d->tipoEntrega : std::nullopt);
    j["deliveryMomentoCobranca"] = codigo(p ? p->momentoCobranca : std::nullopt);
    j["deliveryFormaPagamentoEntrega"] = codigo(p ? p->formaPagamentoEntrega : std::nullopt);
    j["deliveryTroco"] = p ? decimal(p->troco) : Json(nullptr);
    j["deliveryBandeiraCartao"] = texto(p ? p->bandeiraCartao : kNenhum);
}

// Two independent sources share this group: the iFood keys need the nested iFood record, while the
// online catalogue keys come from the delivery itself and may be filled without it.
void escreverPedidoOnline(Json &j, const VendaDelivery *d) {
    const VendaDeliveryIFood *i = d && d->iFood ? &*d->iFood : nullptr;
    j["deliveryIFoodId"] = i ? texto(i->id) : Json(nullptr);
    j["deliveryIFoodCodigo"] = i ? texto(i->codigo) : Json(nullptr);
    j["deliveryIFoodMotivoCancelamento"] = texto(i ? i->motivoCancelamento : kNenhum);
    j["deliveryIFoodConsumidorSolicitouCancelamento"] = booleano(i ? i->consumidorSolicitouCancelamento : std::nullopt);
    j["deliveryIFoodCanceladoPeloIFood"] = booleano(i ? i->canceladoPeloIFood : std::nullopt);
    j["deliveryIFoodAgendado"] = booleano(i ? i->agendado : std::nullopt);
    j["deliveryIFoodAgendadoDataHoraInicio"] = dataHora(i ? i->dataHoraInicioAgendamento : std::nullopt);
    j["deliveryIFoodAgendadoDataHoraFinal"] = dataHora(i ? i->dataHoraFinalAgendamento : std::nullopt);
    j["deliveryCatalogoOnlineId"] = texto(d ? d->idCatalogoOnline : kNenhum);
    j["deliveryCatalogoOnlineCodigo"] = texto(d ? d->codigoCatalogoOnline : kNenhum);
}

// Reads back what escreverEntrega and escreverPedidoOnline wrote. It does not check that the sale
// is a delivery; fromJson decides that before calling it.
VendaDelivery lerEntrega(const Leitor &l) {
    VendaDelivery d;
    // The name alone decides whether there is a fee. A name without a value gives a fee of 0.0,
    // and a value without a name is dropped.
    if (l.presente("deliveryTaxaNome"))
        d.taxaEntrega = VendaDeliveryTaxaEntrega{l.textoObrigatorio("deliveryTaxaNome"), l.decimalOu("deliveryTaxaValor", 0.0)};
    // A missing status, or a code that no member has, becomes aberto, so a delivery read here has
    // a status. The delivery type two lines below has no such default and stays empty.
    d.status = codigo<EnumDeliveryPedidoStatus>(l, "deliveryStatus").value_or(EnumDeliveryPedidoStatus::aberto);
    d.statusDataHora = l.dataHora("deliveryStatusDataHora");
    d.tipoEntrega = codigo<EnumDeliveryTipoEntrega>(l, "deliveryTipoEntrega");
    VendaDeliveryPagamento p;
    p.momentoCobranca = codigo<EnumDeliveryMomentoCobranca>(l, "deliveryMomentoCobranca");
    p.formaPagamentoEntrega = codigo<EnumDeliveryFormaPagamentoEntrega>(l, "deliveryFormaPagamentoEntrega");
    p.troco = l.decimalOu("deliveryTroco", 0.0);
    p.bandeiraCartao = l.texto("deliveryBandeiraCartao");
    // The payment part is set even when its keys were null. A delivery written without one
    // therefore comes back with an empty payment whose change is 0.0, and the next write sends
    // zero for deliveryTroco where null stood before.
    d.pagamento = p;
    // The id marks an iFood order. Without it the other iFood keys are ignored and d.iFood stays
    // empty; with it, the code and the three flags are read as required keys.
    if (l.presente("deliveryIFoodId")) {
        VendaDeliveryIFood i;
        i.id = l.textoObrigatorio("deliveryIFoodId");
        i.codigo = l.textoObrigatorio("deliveryIFoodCodigo");
        i.motivoCancelamento = l.texto("deliveryIFoodMotivoCancelamento");
        i.consumidorSolicitouCancelamento = l.booleanoObrigatorio("deliveryIFoodConsumidorSolicitouCancelamento");
        i.canceladoPeloIFood = l.booleanoObrigatorio("deliveryIFoodCanceladoPeloIFood");
        i.agendado = l.booleanoObrigatorio("deliveryIFoodAgendado");
        i.dataHoraInicioAgendamento = l.dataHora("deliveryIFoodAgendadoDataHoraInicio");
        i.dataHoraFinalAgendamento = l.dataHora("deliveryIFoodAgendadoDataHoraFinal");
        d.iFood = i;
    }
    d.codigoCatalogoOnline = l.texto("deliveryCatalogoOnlineCodigo");
    d.idCatalogoOnline = l.texto("deliveryCatalogoOnlineId");
    return d;
}

// Flattens three levels, customer, address and city, into one set of keys. Each pointer is null
// when its own level or one above it is missing, so a customer without an address keeps the name
// and document keys while the address and city keys become null.
void escreverCliente(Json &j, const VendaClienteDto *c) {
    const EnderecoDto *e = c && c->endereco ? &*c->endereco : nullptr;
    const CidadeDto *cidade = e && e->cidade ? e->cidade.get() : nullptr;
    j["idCliente"] = texto(c ? c->idCliente : kNenhum);
    j["cpfCliente"] = texto(c ? c->cpfCliente : kNenhum);
    j["cnpjCliente"] = texto(c ? c->cnpjCliente : kNenhum);
    j["inscricaoEstadualCliente"] = texto(c ? c->inscricaoEstadualCliente : kNenhum);
    j["nomeCliente"] = c ? texto(c->nomeCliente) : Json(nullptr);
    j["idClienteEndereco"] = texto(c ? c->idClienteEndereco : kNenhum);
    j["logradouroCliente"] = texto(e ? e->logradouro : kNenhum);
    j["numeroCliente"] = texto(e ? e->numero : kNenhum);
    j["cepCliente"] = texto(e ? e->cep : kNenhum);
    j["complementoCliente"] = texto(e ? e->complemento : kNenhum);
    j["bairroCliente"] = texto(e ? e->bairro : kNenhum);
    j["pontoReferenciaCliente"] = texto(e ? e->pontoReferencia : kNenhum);
    j["idCidadeCliente"] = texto(cidade ? cidade->fields.id : kNenhum);
    j["codigoCidadeCliente"] = contrato::inteiro(cidade ? cidade->codigoCidade : std::nullopt);
    j["descricaoCidadeCliente"] = texto(cidade ? cidade->descricao : kNenhum);
    std::optional<UF> uf;
    // The city holds only the state's abbreviation, so the numeric code is looked up from it on
    // each write. No abbreviation, or one the lookup does not find, gives null. lerCliente does
    // not read the code back, so the abbreviation remains the single source.
    if (cidade && cidade->siglaEstado) uf = UF::getBySigla(*cidade->siglaEstado);
    j["codigoEstadoCidadeCliente"] = uf ? Json(uf->codigo()) : Json(nullptr);
    j["siglaEstadoCidadeCliente"] = texto(cidade ? cidade->siglaEstado : kNenhum);
    j["foneCliente"] = texto(c ? c->foneCliente : kNenhum);
    j["emailCliente"] = texto(c ? c->emailCliente : kNenhum);
}

// Rebuilds the nested customer from the flat keys, or returns none for a sale without a customer.
std::optional<VendaClienteDto> lerCliente(const Leitor &l) {
    // Either key is enough to count as a customer, but the name is then read as a required key: an
    // id alone gets past this test and still needs nomeCliente.
    if (!l.presente("idCliente") && !l.presente("nomeCliente")) return std::nullopt;
    VendaClienteDto c;
    c.idCliente = l.texto("idCliente");
    c.cpfCliente = l.texto("cpfCliente");
    c.cnpjCliente = l.texto("cnpjCliente");
    c.inscricaoEstadualCliente = l.texto("inscricaoEstadualCliente");
    c.nomeCliente = l.textoObrigatorio("nomeCliente");
    c.idClienteEndereco = l.texto("idClienteEndereco");
    EnderecoDto e;
    e.logradouro = l.texto("logradouroCliente");
    e.numero = l.texto("numeroCliente");
    e.cep = l.texto("cepCliente");
    e.complemento = l.texto("complementoCliente");
    e.bairro = l.texto("bairroCliente");
    e.pontoReferencia = l.texto("pontoReferenciaCliente");
    // Address and city are created even when their keys are all null. Callers cannot take their
    // presence as a sign of a filled address and have to look at the fields; written again, the
    // empty fields give the same nulls.
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = l.texto("idCidadeCliente");
    cidade->codigoCidade = inteiro32(l, "codigoCidadeCliente");
    cidade->descricao = l.texto("descricaoCidadeCliente");
    cidade->siglaEstado = l.texto("siglaEstadoCidadeCliente");
    e.cidade = std::move(cidade);
    c.endereco = std::move(e);
    c.foneCliente = l.texto("foneCliente");
    c.emailCliente = l.texto("emailCliente");
    return c;
}

}  // namespace

// Works with an empty dto too: v is then null, single values become null and the child lists
// become empty arrays. Amounts and texts are read through v, but the device id comes from the
// contract's own member, not from the sale.
VendaContract::Json VendaContract::toJson() const {
    // Not used by name again: it acts through its lifetime, so it has to stay a named local of the
    // whole function. An unnamed temporary would end on this line, before the envelope and the
    // child records are built.
    const contrato::MesmoAgora agora;
    const VendaDto *v = dto ? &*dto : nullptr;
    contrato::FormaBase f = forma();
    // The envelope leaves the device id out because the sale sets that key itself a few lines
    // below.
    f.dispositivoNaBase = false;
    Json j = contrato::base(v ? &v->base : nullptr, idDispositivo, f);
    // Makes room for the keys at once instead of growing the object as they are added. get_ref
    // throws if j is not an object, so this has to come after the envelope is built.
    j.get_ref<Json::object_t &>().reserve(80);
    // Both helpers take a pointer to a member, so the test for a missing sale is written once. d
    // serves plain amounts; od serves optional ones, where null can also mean that the sale exists
    // but the amount is empty.
    auto d = [&](double VendaDto::*campo) { return v ? decimal(v->*campo) : Json(nullptr); };
    auto od = [&](std::optional<double> VendaDto::*campo) { return decimal(v ? v->*campo : std::nullopt); };
    j["dataHoraFinalizada"] = dataHora(v ? v->dataHoraFinalizada : std::nullopt);
    // Key and field names differ here, as they do for cpfNotaFiscal below; fromJson repeats the
    // same pairs, so a rename on one side has to be made on the other.
    j["canceladaPeloUsuario"] = booleano(v ? v->vendaCancelada : std::nullopt);
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    j["versao"] = v ? Json(v->versao) : Json(nullptr);
    j["valorTotalBrutoItens"] = d(&VendaDto::valorTotalBrutoItens);
    j["valorTotalComplementosItens"] = od(&VendaDto::valorTotalComplementosItens);
    j["valorTotalTaxasServico"] = od(&VendaDto::valorTotalTaxasServico);
    j["valorTotalDescontoReaisItens"] = od(&VendaDto::valorTotalDescontoReaisItens);
    j["valorTotalLiquidoItens"] = d(&VendaDto::valorTotalLiquidoItens);
    j["descontoPercentual"] = d(&VendaDto::descontoPercentual);
    j["descontoReais"] = d(&VendaDto::descontoReais);
    j["informadoDescontoPercentualOuReais"] = booleano(v ? v->informadoDescontoPercentualOuReais : std::nullopt);
    j["valorTotal"] = d(&VendaDto::valorTotal);
    j["valorTotalLiquido"] = d(&VendaDto::valorTotalLiquido);
    j["valorTotalLiquidoRecebimentos"] = d(&VendaDto::valorTotalLiquidoRecebimentos);
    j["valorPago"] = d(&VendaDto::valorPago);
    j["valorTroco"] = d(&VendaDto::valorTroco);
    j["idOperador"] = texto(v ? v->idOperador : kNenhum);
    escreverCliente(j, v && v->cliente ? &*v->cliente : nullptr);
    j["cpfNotaFiscal"] = texto(v ? v->cpfCnpjNotaFiscal : kNenhum);
    j["observacao"] = texto(v ? v->observacao : kNenhum);
    const VendaDelivery *entrega = v && v->delivery ? &*v->delivery : nullptr;
    escreverEntrega(j, entrega);
    j["codigo"] = contrato::inteiro(v ? v->codigoVenda : std::nullopt);
    j["codigoDispositivo"] = contrato::inteiro(v ? v->codigoDispositivo : std::nullopt);
    // The children receive the sender's id, as the sale does. A payment line may still replace it
    // with a device of its own.
    const QString &dev = idDispositivo;
    j["vendaItens"] = v ? contrato::lista<VendaItemContract>(v->itens, dev) : Json::array();
    j["vendaItensComposicoes"] = v ? contrato::lista<VendaItemComposicaoContract>(v->composicoes, dev) : Json::array();
    j["vendaFormasPagamentos"] =
        v ? contrato::lista<VendaFormaPagamentoContract>(v->pagamento.formasPagamento, dev) : Json::array();
    j["contasPagarReceber"] = v ? contrato::lista<ContaPagarReceberContract>(v->contasPagarReceber, dev) : Json::array();
    j["recebimentosPagamentos"] =
        v ? contrato::lista<RecebimentoPagamentoContract>(v->recebimentosPagamentos, dev) : Json::array();
    j["tipoVenda"] = codigo(v ? v->tipoVenda : std::nullopt);
    escreverPedidoOnline(j, entrega);
    j["vendaAtendimento"] = v && v->atendimento ? VendaAtendimentoContract(*v->atendimento, dev).toJson() : Json(nullptr);
    j["vendaTaxasServicos"] = v ? contrato::lista<VendaTaxaServicoContract>(v->taxasServico, dev) : Json::array();
    j["finalizacaoAtendimentos"] = v ? Json(v->finalizacaoAtendimentos) : Json(nullptr);
    // A constant with no field behind it; fromJson does not read the key.
    j["valorTotalAcrescimos"] = 0;
    j["ordensPagamento"] = v ? contrato::lista<VendaOrdemPagamentoContract>(v->ordensPagamento, dev) : Json::array();
    // Goes through the accessor instead of the numeroAtendimento field, because fromJson empties
    // that field for a sale of another device.
    j["numeroAtendimento"] = contrato::inteiro(v ? v->numeroAtendimentoGuardado() : std::nullopt);
    return j;
}

// Replaces dto and idDispositivo with what the JSON holds. Both are assigned after the last key
// has been read, so a key that fails the read changes neither.
void VendaContract::fromJson(const Json &json) {
    // A sale carries many times of the same hours: the zone is asked once an hour.
    HorasLocaisEmCache horas;
    Leitor l(json);
    // A sale without a version counts as version 1.
    VendaDto v(l.base(), {}, inteiro32(l, "versao").value_or(1));
    v.codigoVenda = inteiro32(l, "codigo");
    v.codigoDispositivo = inteiro32(l, "codigoDispositivo");
    const QString dispositivo = l.idDispositivo();
    // An empty id on the wire does not overwrite the one the new sale was built with. The
    // contract's own idDispositivo, set near the end, takes the wire value even when it is empty.
    if (!dispositivo.isEmpty()) v.idDispositivo = dispositivo;
    v.dataHoraFinalizada = l.dataHora("dataHoraFinalizada");
    v.vendaCancelada = l.booleano("canceladaPeloUsuario");
    v.valorTotalBrutoItens = l.decimalOu("valorTotalBrutoItens", 0.0);
    // This total and the next two are optional in the sale, yet a missing key becomes 0.0 and not
    // an empty value. A sale sent with null here is therefore written back with zero after one
    // read.
    v.valorTotalComplementosItens = l.decimalOu("valorTotalComplementosItens", 0.0);
    v.valorTotalTaxasServico = l.decimalOu("valorTotalTaxasServico", 0.0);
    v.valorTotalDescontoReaisItens = l.decimalOu("valorTotalDescontoReaisItens", 0.0);
    v.valorTotalLiquidoItens = l.decimalOu("valorTotalLiquidoItens", 0.0);
    v.descontoPercentual = l.decimalOu("descontoPercentual", 0.0);
    v.descontoReais = l.decimalOu("descontoReais", 0.0);
    v.informadoDescontoPercentualOuReais = l.booleano("informadoDescontoPercentualOuReais");
    v.valorTotal = l.decimalOu("valorTotal", 0.0);
    v.valorTotalLiquido = l.decimalOu("valorTotalLiquido", 0.0);
    v.valorTotalLiquidoRecebimentos = l.decimalOu("valorTotalLiquidoRecebimentos", 0.0);
    v.valorPago = l.decimalOu("valorPago", 0.0);
    v.valorTroco = l.decimalOu("valorTroco", 0.0);
    v.idOperador = l.texto("idOperador");
    // One reader serves the whole sale: the customer and delivery keys lie at the same level as
    // the sale's own, so the helpers take l and not a nested object.
    v.cliente = lerCliente(l);
    v.pagamento.formasPagamento = l.lista<VendaFormaPagamentoContract>("vendaFormasPagamentos");
    v.itens = l.lista<VendaItemContract>("vendaItens");
    v.composicoes = l.lista<VendaItemComposicaoContract>("vendaItensComposicoes");
    v.recebimentosPagamentos = l.lista<RecebimentoPagamentoContract>("recebimentosPagamentos");
    v.contasPagarReceber = l.lista<ContaPagarReceberContract>("contasPagarReceber");
    v.cpfCnpjNotaFiscal = l.texto("cpfNotaFiscal");
    v.observacao = l.texto("observacao");
    v.idNotaFiscal = l.texto("idNotaFiscal");
    // A missing code, or one that no member has, falls back to negociacao. This is why the
    // delivery test below looks at the raw value and not at this result.
    v.tipoVenda = codigo<EnumTipoVenda>(l, "tipoVenda").value_or(EnumTipoVenda::negociacao);
    // Delivery data only under the raw code 2, whatever else the keys hold.
    const Json *tipo = l.valor("tipoVenda");
    // The type is checked before the value is taken, so a missing key or a number such as 2.0 does
    // not pass. With code 1, for example, a filled deliveryTaxaNome is ignored and v.delivery
    // stays empty.
    if (tipo && tipo->is_number_integer() && tipo->get<long long>() == 2) v.delivery = lerEntrega(l);
    // Without a value the sale simply has no service. A value of another kind, such as an array,
    // stops the whole read instead of being skipped.
    if (const Json *a = l.valor("vendaAtendimento")) {
        if (!a->is_object()) contrato::falhar("vendaAtendimento", "objeto esperado");
        VendaAtendimentoContract c;
        c.fromJson(*a);
        v.atendimento = c.dto;
    }
    v.taxasServico = l.lista<VendaTaxaServicoContract>("vendaTaxasServicos");
    v.finalizacaoAtendimentos = l.booleanoOu("finalizacaoAtendimentos", false);
    v.ordensPagamento = l.lista<VendaOrdemPagamentoContract>("ordensPagamento");
    v.numeroAtendimento = inteiro32(l, "numeroAtendimento");
    // Both flags are forced off and not read from the JSON, so a sale built here starts as neither
    // printable nor shareable.
    v.podeSerImpressa = false;
    v.podeSerCompartilhada = false;
    idDispositivo = dispositivo;
    // Service numbers are given per device: only the sale's own device shows
    // it; elsewhere it is carried along for the cloud, never shown.
    if (v.idDispositivo != BaseDtoFields::currentDeviceId()) {
        // The copy has to come before the reset or the number is lost. A sale of device A with
        // number 17, read on device B, ends with 17 in numeroAtendimentoDeOutroDispositivo and
        // nothing in numeroAtendimento.
        v.numeroAtendimentoDeOutroDispositivo = v.numeroAtendimento;
        v.numeroAtendimento.reset();
    }
    // Stays last, since v is moved from here and the device test above still needs its fields.
    dto = std::move(v);
}

/*
 * Converts payment orders between the structs and the JSON of the payment-order service. Writing
 * goes through small helpers that turn an absent value into null, so keys are not dropped. Reading
 * goes through the ler helpers, which check presence and type before converting and throw an
 * AppException naming the offending key. Orders nest items, fees and payments, and items nest
 * subitems; each level reads and writes itself through its own toJson and fromJson, so an error
 * deep inside stops the reading of the whole order.
 */
#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_dto.h"

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/app_exception.h"

using Json = nlohmann::ordered_json;

namespace {

// toStdString yields UTF-8, the encoding the JSON library expects in its strings, so accented
// names survive.
Json texto(const QString &s) { return s.toStdString(); }
Json texto(const std::optional<QString> &s) { return s ? Json(s->toStdString()) : Json(nullptr); }
Json inteiro(const std::optional<int> &v) { return v ? Json(*v) : Json(nullptr); }
// A plain QDateTime is also accepted, by conversion to a filled optional; only an empty optional
// becomes null.
Json data(const std::optional<QDateTime> &d) { return d ? Json(dateTimeToIso(*d).toStdString()) : Json(nullptr); }

// Marked noreturn so that callers can go on to use the value after the check without a further
// branch.
[[noreturn]] void invalido(const char *chave) {
    throw AppException(QStringLiteral("Resposta inválida do serviço de ordens de pagamento: campo \"%1\".")
                           .arg(QString::fromUtf8(chave)));
}
// Tells only whether the key is there: {"nome": null} passes here and is refused by the caller's
// type check. The result refers into j and is valid only while j lives.
const Json &campo(const Json &j, const char *chave) {
    if (!j.is_object() || !j.contains(chave)) invalido(chave);
    return j.at(chave);
}
// A missing key, a null value and a j that is not an object all count as null, so the optional
// readers treat them alike.
bool nulo(const Json &j, const char *chave) { return !j.is_object() || !j.contains(chave) || j.at(chave).is_null(); }
QString lerTexto(const Json &j, const char *chave) {
    const Json &v = campo(j, chave);
    if (!v.is_string()) invalido(chave);
    return QString::fromStdString(v.get<std::string>());
}
// Optional covers absence only. A value that is present with the wrong type, such as 5 for a text,
// still throws.
std::optional<QString> lerTextoOpcional(const Json &j, const char *chave) {
    if (nulo(j, chave)) return std::nullopt;
    return lerTexto(j, chave);
}
double lerNumero(const Json &j, const char *chave) {
    const Json &v = campo(j, chave);
    // Accepts whole numbers as well, so 10 and 10.0 both read as 10.0.
    if (!v.is_number()) invalido(chave);
    return v.get<double>();
}
std::optional<int> lerInteiroOpcional(const Json &j, const char *chave) {
    if (nulo(j, chave)) return std::nullopt;
    const Json &v = j.at(chave);
    // Stricter than lerNumero: 3 is accepted, but 3.0 is a floating-point value in JSON and is
    // refused.
    if (!v.is_number_integer()) invalido(chave);
    return v.get<int>();
}
// Builds on the optional reader and turns absence or null into an error, for keys that must have a
// value.
int lerInteiro(const Json &j, const char *chave) {
    auto v = lerInteiroOpcional(j, chave);
    if (!v) invalido(chave);
    return *v;
}
bool lerBool(const Json &j, const char *chave) {
    const Json &v = campo(j, chave);
    if (!v.is_boolean()) invalido(chave);
    return v.get<bool>();
}
QDateTime lerData(const Json &j, const char *chave) {
    const auto d = dateTimeFromIso(lerTexto(j, chave));
    // A text that does not parse as a date is reported just like a wrong type, under the same key.
    if (!d || !d->isValid()) invalido(chave);
    return *d;
}
std::optional<QDateTime> lerDataOpcional(const Json &j, const char *chave) {
    if (nulo(j, chave)) return std::nullopt;
    return lerData(j, chave);
}
// The list itself is required: [] gives an empty vector, while a missing key or null throws. An
// error inside an element names only the inner key, not the position of the element.
template <class T>
std::vector<T> lerLista(const Json &j, const char *chave) {
    const Json &v = campo(j, chave);
    if (!v.is_array()) invalido(chave);
    std::vector<T> r;
    for (const auto &e : v) r.push_back(T::fromJson(e));
    return r;
}
template <class T>
Json lista(const std::vector<T> &v) {
    // Starts as an explicit array because a default Json is null; an empty vector must come out as
    // [], the form lerLista accepts.
    Json a = Json::array();
    for (const auto &e : v) a.push_back(e.toJson());
    return a;
}

}  // namespace

Json OrdemPagamentoSubItemDto::toJson() const {
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps the keys in the order written here.
    return {{"id", inteiro(id)}, {"idItem", inteiro(idItem)}, {"nome", texto(nome)}, {"valor", valor}};
}
OrdemPagamentoSubItemDto OrdemPagamentoSubItemDto::fromJson(const Json &j) {
    // Filled by position, so these values must follow the member order of the struct. id and
    // idItem share a type, and swapping them would still compile.
    return {lerInteiroOpcional(j, "id"), lerInteiroOpcional(j, "idItem"), lerTexto(j, "nome"), lerNumero(j, "valor")};
}

Json OrdemPagamentoItemDto::toJson() const {
    return {{"id", inteiro(id)},
            {"idOrdemPagamento", inteiro(idOrdemPagamento)},
            {"nome", texto(nome)},
            {"quantidade", quantidade},
            {"numeroCasasDecimais", numeroCasasDecimais},
            {"valorUnitario", valorUnitario},
            {"subitens", lista(subitens)},
            {"desconto", desconto},
            {"acrescimo", acrescimo},
            {"cancelado", cancelado},
            {"observacoes", texto(observacoes)}};
}
OrdemPagamentoItemDto OrdemPagamentoItemDto::fromJson(const Json &j) {
    OrdemPagamentoItemDto d;
    d.id = lerInteiroOpcional(j, "id");
    d.idOrdemPagamento = lerInteiroOpcional(j, "idOrdemPagamento");
    d.nome = lerTexto(j, "nome");
    d.quantidade = lerNumero(j, "quantidade");
    // The one number of an item that may be missing; it then falls back to 0, the same as the
    // member's default.
    d.numeroCasasDecimais = lerInteiroOpcional(j, "numeroCasasDecimais").value_or(0);
    d.valorUnitario = lerNumero(j, "valorUnitario");
    // Each subitem is read by its own fromJson, so a single bad one rejects the item and the order
    // around it.
    d.subitens = lerLista<OrdemPagamentoSubItemDto>(j, "subitens");
    d.desconto = lerNumero(j, "desconto");
    d.acrescimo = lerNumero(j, "acrescimo");
    d.cancelado = lerBool(j, "cancelado");
    d.observacoes = lerTextoOpcional(j, "observacoes");
    return d;
}

Json OrdemPagamentoTaxaDto::toJson() const {
    return {{"id", inteiro(id)}, {"idOrdemPagamento", inteiro(idOrdemPagamento)}, {"nome", texto(nome)}, {"valor", valor}};
}
OrdemPagamentoTaxaDto OrdemPagamentoTaxaDto::fromJson(const Json &j) {
    // Positional as well: a member added to or moved in the struct has to be matched here.
    return {lerInteiroOpcional(j, "id"), lerInteiroOpcional(j, "idOrdemPagamento"), lerTexto(j, "nome"),
            lerNumero(j, "valor")};
}

Json OrdemPamentoTransacaoDto::toJson() const {
    // Requests never carry a transaction; the kind goes under its own key.
    return {{"id", inteiro(id)},
            {"idPagamento", inteiro(idPagamento)},
            {"idTransacaoPOS", texto(idTransacaoPOS)},
            {"codigoAutorizacao", texto(codigoAutorizacao)},
            {"codigoTransacao", texto(codigoTransacao)},
            {"valor", valor},
            {"nsu", texto(nsu)},
            {"tipoParcelamentoPos", tipoParcelamento ? Json(enumValor(*tipoParcelamento)) : Json(nullptr)},
            {"parcelas", parcelas},
            {"cnpjInstituicaoFinanceira", texto(cnpjInstituicaoFinanceira)},
            {"nomeAdquirente", texto(nomeAdquirente)},
            {"bandeiraCartao", bandeiraCartao},
            {"serialDispositivo", texto(serialDispositivo)}};
}
OrdemPamentoTransacaoDto OrdemPamentoTransacaoDto::fromJson(const Json &j) {
    OrdemPamentoTransacaoDto d;
    d.id = lerInteiroOpcional(j, "id");
    d.idPagamento = lerInteiroOpcional(j, "idPagamento");
    d.idTransacaoPOS = lerTexto(j, "idTransacaoPOS");
    d.codigoAutorizacao = lerTexto(j, "codigoAutorizacao");
    d.codigoTransacao = lerTextoOpcional(j, "codigoTransacao");
    d.valor = lerNumero(j, "valor");
    d.nsu = lerTexto(j, "nsu");
    // An absent or null kind goes through the enum lookup as 0, so the lookup decides what the
    // field holds.
    d.tipoParcelamento = enumGetByValue<EnumTipoParcelamentoPos>(lerInteiroOpcional(j, "tipoParcelamento").value_or(0));
    d.parcelas = lerInteiro(j, "parcelas");
    d.cnpjInstituicaoFinanceira = lerTexto(j, "cnpjInstituicaoFinanceira");
    d.nomeAdquirente = lerTexto(j, "nomeAdquirente");
    d.bandeiraCartao = lerInteiro(j, "bandeiraCartao");
    d.serialDispositivo = lerTextoOpcional(j, "serialDispositivo");
    return d;
}

Json OrdemPagamentoPagamentoDto::toJson() const {
    return {{"id", inteiro(id)},
            {"idOrdemPagamento", inteiro(idOrdemPagamento)},
            {"transacao", transacao ? transacao->toJson() : Json(nullptr)},
            {"formaPagamento", texto(formaPagamento)},
            {"valor", valor},
            {"dataHoraPagamento", data(dataHoraPagamento)},
            {"dataHoraCancelamento", data(dataHoraCancelamento)}};
}
OrdemPagamentoPagamentoDto OrdemPagamentoPagamentoDto::fromJson(const Json &j) {
    OrdemPagamentoPagamentoDto d;
    d.id = lerInteiroOpcional(j, "id");
    d.idOrdemPagamento = lerInteiroOpcional(j, "idOrdemPagamento");
    // Missing and null both leave the transaction empty. Once one is present its own required keys
    // apply, so a transaction without "nsu" rejects the payment.
    if (!nulo(j, "transacao")) d.transacao = OrdemPamentoTransacaoDto::fromJson(j.at("transacao"));
    d.formaPagamento = lerTexto(j, "formaPagamento");
    d.valor = lerNumero(j, "valor");
    d.dataHoraPagamento = lerData(j, "dataHoraPagamento");
    // Unlike the payment date above, this one may be missing or null. A text that is present but
    // unreadable still throws.
    d.dataHoraCancelamento = lerDataOpcional(j, "dataHoraCancelamento");
    return d;
}

Json OrdemPagamentoDto::toJson() const {
    // Starts as null and becomes an object at the first assignment by key; the keys then keep the
    // order of these lines.
    Json j;
    j["id"] = inteiro(id);
    j["idPOS"] = idPOS;
    // Held as a plain QDateTime, so it is written through the date conversion and not as null,
    // unlike the finishing date below.
    j["dataHoraCriada"] = data(dataHoraCriada);
    j["dataHoraFinalizada"] = data(dataHoraFinalizada);
    j["titulo"] = texto(titulo);
    j["subtitulo"] = texto(subtitulo);
    j["nomeCliente"] = texto(nomeCliente);
    j["cpfCnpjCliente"] = texto(cpfCnpjCliente);
    j["enderecoCliente"] = texto(enderecoCliente);
    j["telefoneCliente"] = texto(telefoneCliente);
    j["observacoes"] = texto(observacoes);
    j["itens"] = lista(itens);
    j["desconto"] = desconto;
    j["acrescimo"] = acrescimo;
    j["total"] = total;
    j["pagamentos"] = lista(pagamentos);
    j["taxas"] = lista(taxas);
    return j;
}

// Fields are read in turn and the first bad one throws, so the caller gets either a complete order
// or none.
OrdemPagamentoDto OrdemPagamentoDto::fromJson(const Json &j) {
    OrdemPagamentoDto d;
    d.id = lerInteiroOpcional(j, "id");
    d.idPOS = lerInteiro(j, "idPOS");
    d.dataHoraCriada = lerData(j, "dataHoraCriada");
    d.dataHoraFinalizada = lerDataOpcional(j, "dataHoraFinalizada");
    d.titulo = lerTexto(j, "titulo");
    d.subtitulo = lerTexto(j, "subtitulo");
    d.nomeCliente = lerTextoOpcional(j, "nomeCliente");
    d.cpfCnpjCliente = lerTextoOpcional(j, "cpfCnpjCliente");
    d.enderecoCliente = lerTextoOpcional(j, "enderecoCliente");
    d.telefoneCliente = lerTextoOpcional(j, "telefoneCliente");
    d.observacoes = lerTexto(j, "observacoes");
    d.itens = lerLista<OrdemPagamentoItemDto>(j, "itens");
    d.desconto = lerNumero(j, "desconto");
    d.acrescimo = lerNumero(j, "acrescimo");
    d.total = lerNumero(j, "total");
    d.pagamentos = lerLista<OrdemPagamentoPagamentoDto>(j, "pagamentos");
    d.taxas = lerLista<OrdemPagamentoTaxaDto>(j, "taxas");
    // The serial sits one level down: {"pos": {"serial": "A1"}} gives A1. Without "pos", or
    // without a serial inside it, the field stays empty and the order is still accepted.
    if (!nulo(j, "pos")) d.serial = lerTextoOpcional(j.at("pos"), "serial");
    return d;
}

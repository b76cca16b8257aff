/*
 * Turns the payment hub's records into JSON and back, and a received transaction into the record a
 * sale stores. The readers follow two policies: a required key that is absent or mistyped ends in
 * an AppException naming it, while an optional one of the wrong type counts as absent. Text
 * crosses as UTF-8 and enums as their numeric values. A charge leaves through toJson, the answer
 * enters through TransacaoHubDto::fromJson, and toDto then ties it to the charged payment form and
 * the POS configuration.
 */
#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"

#include "app/shared/exceptions/app_exception.h"

using Json = nlohmann::ordered_json;

namespace {

// An empty string stays "" and is not turned into null; a missing optional alone gives null.
Json texto(const std::optional<QString> &s) { return s ? Json(s->toStdString()) : Json(nullptr); }

[[noreturn]] void invalido(const char *chave) {
    throw AppException(QStringLiteral("Mensagem do pagamento integrado sem o campo \"%1\".").arg(QString::fromUtf8(chave)));
}
// The is_object test comes first because at() throws the JSON library's own exception on arrays
// and scalars. A key holding null counts as absent.
bool presente(const Json &j, const char *k) { return j.is_object() && j.contains(k) && !j.at(k).is_null(); }
// Accepts an empty string: the key has to be there as text, but need not say anything.
QString lerTexto(const Json &j, const char *k) {
    if (!presente(j, k) || !j.at(k).is_string()) invalido(k);
    return QString::fromStdString(j.at(k).get<std::string>());
}
std::optional<QString> textoOpcional(const Json &j, const char *k) {
    if (!presente(j, k) || !j.at(k).is_string()) return std::nullopt;
    return QString::fromStdString(j.at(k).get<std::string>());
}
// Takes integers as JSON types them: 3 passes, but 3.0 is a floating-point number and is refused
// like a missing key.
int lerInteiro(const Json &j, const char *k) {
    if (!presente(j, k) || !j.at(k).is_number_integer()) invalido(k);
    return j.at(k).get<int>();
}
std::optional<int> inteiroOpcional(const Json &j, const char *k) {
    if (!presente(j, k) || !j.at(k).is_number_integer()) return std::nullopt;
    return j.at(k).get<int>();
}
// Text that does not parse as a date is treated like an absent key, so the caller decides on the
// fallback.
std::optional<QDateTime> dataOpcional(const Json &j, const char *k) {
    auto t = textoOpcional(j, k);
    if (!t) return std::nullopt;
    auto d = dateTimeFromIso(*t);
    if (!d || !d->isValid()) return std::nullopt;
    return d;
}
Json data(const std::optional<QDateTime> &d) { return d ? Json(dateTimeToIso(*d).toStdString()) : Json(nullptr); }

}  // namespace

Json PagamentoHubDto::toJson() const {
    // Each inner pair starts with a string, so the library builds an object rather than an array,
    // and ordered_json keeps the keys in the order written here.
    return {{"serialPOS", serialPOS.toStdString()},
            {"serialCliente", serialCliente.toStdString()},
            {"origemConexaoId", origemConexaoId.toStdString()},
            {"valor", valor},
            {"tipo", tipo},
            {"codigoExterno", codigoExterno.toStdString()},
            {"tipoParcelamento", tipoParcelamento ? Json(enumValor(*tipoParcelamento)) : Json(nullptr)},
            {"numeroParcelas", numeroParcelas},
            {"pdv", pdv ? pdv->toJson() : Json(nullptr)}};
}

Json TransacaoHubDto::toJson() const {
    return {{"serialPOS", texto(serialPOS)},
            {"serialCliente", texto(serialCliente)},
            {"origemConexaoId", texto(origemConexaoId)},
            {"valor", valor},
            {"id", id.toStdString()},
            {"codigoAutorizacao", codigoAutorizacao.toStdString()},
            {"codigoTransacao", texto(codigoTransacao)},
            {"nsu", nsu.toStdString()},
            {"tipoParcelamento", tipoParcelamento ? Json(enumValor(*tipoParcelamento)) : Json(nullptr)},
            {"parcelas", parcelas},
            {"nomeAdquirente", nomeAdquirente.toStdString()},
            {"bandeiraCartao", bandeiraCartao},
            {"codigoExterno", codigoExterno.toStdString()},
            {"cnpjInstituicaoFinanceira", cnpjInstituicaoFinanceira.toStdString()},
            {"dataHoraCancelada", data(dataHoraCancelada)},
            {"dataHoraCriado", data(dataHoraCriado)},
            {"tipo", tipo ? Json(enumValor(*tipo)) : Json(nullptr)},
            {"pdv", pdv ? pdv->toJson() : Json(nullptr)},
            {"serialDispositivo", texto(serialDispositivo)}};
}

// Reads the keys one after the other and stops at the first required one that fails, so the
// exception names a single field.
TransacaoHubDto TransacaoHubDto::fromJson(const Json &j) {
    TransacaoHubDto t;
    t.serialPOS = textoOpcional(j, "serialPOS");
    t.serialCliente = textoOpcional(j, "serialCliente");
    t.origemConexaoId = textoOpcional(j, "origemConexaoId");
    // is_number lets both 10 and 10.5 through, as a whole amount may arrive without a fraction.
    if (!presente(j, "valor") || !j.at("valor").is_number()) invalido("valor");
    t.valor = j.at("valor").get<double>();
    t.id = lerTexto(j, "id");
    t.codigoAutorizacao = lerTexto(j, "codigoAutorizacao");
    t.codigoTransacao = textoOpcional(j, "codigoTransacao");
    t.nsu = lerTexto(j, "nsu");
    // An absent kind is looked up as value 0, unlike tipo below, which hands its empty optional to
    // the lookup.
    t.tipoParcelamento = enumGetByValue<EnumTipoParcelamentoPos>(inteiroOpcional(j, "tipoParcelamento").value_or(0));
    t.parcelas = lerInteiro(j, "parcelas");
    t.nomeAdquirente = lerTexto(j, "nomeAdquirente");
    t.bandeiraCartao = lerInteiro(j, "bandeiraCartao");
    t.codigoExterno = lerTexto(j, "codigoExterno");
    t.cnpjInstituicaoFinanceira = lerTexto(j, "cnpjInstituicaoFinanceira");
    t.dataHoraCancelada = dataOpcional(j, "dataHoraCancelada");
    // The field is not optional, so a missing or unreadable creation time becomes the moment of
    // reading.
    t.dataHoraCriado = dataOpcional(j, "dataHoraCriado").value_or(QDateTime::currentDateTime());
    t.tipo = enumGetByValue<EnumFormaPagamentoPos>(inteiroOpcional(j, "tipo"));
    // A pdv that is not an object is skipped without an error, and missing texts inside it become
    // empty strings.
    if (presente(j, "pdv") && j.at("pdv").is_object()) {
        PDVHubDto pdv;  // codigo is always 1
        pdv.nome = textoOpcional(j.at("pdv"), "nome").value_or(QString());
        pdv.versao = textoOpcional(j.at("pdv"), "versao").value_or(QString());
        t.pdv = pdv;
    }
    t.serialDispositivo = textoOpcional(j, "serialDispositivo");
    return t;
}

VendaFormaPagamentoTransacaoDto TransacaoHubDto::toDto(const PagamentoIntegradoPOSDto &pos) const {
    VendaFormaPagamentoTransacaoDto d;
    d.base = BaseDtoFields{};
    // The stored record gets an id of its own; the POS app's id is kept apart in idTransacao.
    d.base->id = generateUuidV1();
    d.idTransacao = id;
    d.codigoAutorizacao = codigoAutorizacao;
    d.codigoTransacao = codigoTransacao;
    d.nsuTransacao = nsu;
    d.tipoParcelamento = tipoParcelamento;
    d.parcelas = parcelas;
    d.modeloPos = enumGetByDescription<EnumModeloPOS>(nomeAdquirente).value_or(EnumModeloPOS::naoIntegrado);
    // The charge sent the payment form's id as codigoExterno, so the echoed value leads back to
    // that form.
    d.idVendaFormaPagamento = codigoExterno;
    d.idConfigPagamentoIntegradoPos = pos.fields.id;
    d.serialPagamentoIntegradoAplicativo = pos.serial;
    d.dataHoraTransacao = dataHoraCriado;
    d.serialDispositivo = serialDispositivo;
    return d;
}

Json POSHubDto::toJson() const {
    return {{"nome", nome.toStdString()}, {"status", enumValor(status)}, {"serial", serial.toStdString()}, {"possuiPix", possuiPix}};
}

POSHubDto POSHubDto::fromJson(const Json &j) {
    POSHubDto p;
    p.nome = lerTexto(j, "nome");
    // The number itself is required, but one without an entry in the enum table, such as 7,
    // becomes desconhecido instead of failing the link.
    p.status = enumGetByValue<EnumStatusAplicativoHub>(lerInteiro(j, "status")).value_or(EnumStatusAplicativoHub::desconhecido);
    p.serial = lerTexto(j, "serial");
    if (!presente(j, "possuiPix") || !j.at("possuiPix").is_boolean()) invalido("possuiPix");
    p.possuiPix = j.at("possuiPix").get<bool>();
    return p;
}

StatusPagamentoHubDto StatusPagamentoHubDto::fromJson(const Json &j) {
    if (!j.is_object() || !j.contains("mensagem") || !j.at("mensagem").is_string()) invalido("mensagem");
    return {QString::fromStdString(j.at("mensagem").get<std::string>())};
}

PagamentoAvisoHubDto PagamentoAvisoHubDto::fromJson(const Json &j) {
    // The values fill the fields by position, so this order must follow the declaration in the
    // struct; all three are strings, and a swap would still compile.
    return {lerTexto(j, "mensagem"), lerTexto(j, "titulo"), lerTexto(j, "codigo")};
}

PagamentoErroHubDto PagamentoErroHubDto::fromJson(const Json &j) { return {lerTexto(j, "mensagem")}; }

/*
 * Converts an order's payment member between JSON and optional fields. The fromJson functions
 * check the type of each member they know before using it and throw std::invalid_argument at the
 * first mismatch; toJson writes back only part of what was read.
 */
#include "libs/tessaly/src/danfe/comprovante_impresso/forma_pagamento_catalogo.h"

#include <stdexcept>

namespace tessaly::catalogo {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void tipoInvalido(const char *chave, const char *esperado) {
    throw std::invalid_argument(std::string("FormaPagamento: \"") + chave + "\" deve ser " + esperado + ".");
}

// A missing key and an explicit null both give nullopt; any other type than text throws.
std::optional<QString> texto(const Json &json, const char *chave) {
    if (!json.contains(chave) || json.at(chave).is_null()) return std::nullopt;
    const Json &v = json.at(chave);
    if (!v.is_string()) tipoInvalido(chave, "texto");
    return QString::fromStdString(v.get<std::string>());
}

}  // namespace

Transacao Transacao::fromJson(const Json &json) {
    if (!json.is_object()) tipoInvalido("Transacao", "objeto");
    Transacao t;
    // CartaoTid and CartaoBandeira are parsed and dropped, so a wrong type in them is still
    // rejected.
    t.pixEndToEndId = texto(json, "PixEndToEndId");
    (void)texto(json, "CartaoTid");
    t.cartaoNsu = texto(json, "CartaoNsu");
    t.cartaoCodigoAutorizacao = texto(json, "CartaoCodigoAutorizacao");
    (void)texto(json, "CartaoBandeira");
    t.cartaoTBand = texto(json, "CartaoTBand");
    t.nomeInstituicaoFinanceira = texto(json, "NomeInstituicaoFinanceira");
    t.cnpjInstituicaoFinanceira = texto(json, "CnpjInstituicaoFinanceira");
    return t;
}

FormaPagamento FormaPagamento::fromJson(const Json &json) {
    if (!json.is_object()) tipoInvalido("FormaPagamento", "objeto");
    FormaPagamento f;
    if (json.contains("Codigo") && !json.at("Codigo").is_null()) {
        if (!json.at("Codigo").is_number_integer()) tipoInvalido("Codigo", "inteiro");
        f.codigo = json.at("Codigo").get<int>();
    }
    f.nome = texto(json, "Nome");
    // Unlike Codigo and Nome, an explicit null here throws, because Transacao::fromJson accepts
    // only an object.
    if (json.contains("Transacao")) f.transacao = Transacao::fromJson(json.at("Transacao"));
    return f;
}

Json FormaPagamento::toJson() const {
    Json j = Json::object();
    // Unset fields are written as null, not left out.
    j["Codigo"] = codigo ? Json(*codigo) : Json(nullptr);
    j["Nome"] = nome ? Json(nome->toStdString()) : Json(nullptr);
    return j;
}

}  // namespace tessaly::catalogo

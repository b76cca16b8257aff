/*
 * Translates products to and from the JSON of the central cloud base and sends the create, update
 * and patch requests. Each write turns its input into a request, and the product handed back is
 * parsed from the cloud's answer, not copied from the input. The small read helpers decide what a
 * missing, null or mistyped field becomes: most fall back to an empty value, zero or false, while
 * an integer that does not fit raises an ApiException. toJson and fromJson have to agree on key
 * names, so a field added to one normally needs its counterpart in the other.
 */
#include "app/modules/produto/services/produto_sinc_service.h"

#include "app/shared/api/base_centralizada_api.h"

#include <cmath>
#include <cstdint>
#include <limits>

using Json = nlohmann::ordered_json;

namespace {

// An absent value is written as an explicit JSON null, so the key is still present in the request.
// An empty but present string stays an empty string.
Json text(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json date(const std::optional<QDateTime> &v) { return v ? Json(dateTimeToIso(*v).toStdString()) : Json(nullptr); }

// Missing and null both give nullopt. A value that is not a string is returned as its JSON text,
// so a code sent as the number 102 is read as "102" and not lost. The contains test must come
// first, because operator[] on a const JSON object requires the key to exist.
std::optional<QString> readText(const Json &j, const char *key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    if (j[key].is_string()) return QString::fromStdString(j[key].get<std::string>());
    return QString::fromStdString(j[key].dump());
}
// An absent date reaches the parser as nullopt, so the parser has to accept an optional string.
std::optional<QDateTime> readDate(const Json &j, const char *key) { return dateTimeFromIso(readText(j, key)); }
// Missing, null and non-numeric values all become 0; a price sent as the string "9.90" is
// therefore read as 0, not converted.
double readReal(const Json &j, const char *key) { return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0; }
// Accepts a real JSON boolean and nothing else: 1 and "true" both read as false.
bool readBool(const Json &j, const char *key) { return j.contains(key) && j[key].is_boolean() && j[key].get<bool>(); }
// An integer field; a number out of [low, high] or with a fraction (1e300,
// 2.5, 2^64) refuses the record instead of wrapping into some other value.
std::optional<qlonglong> readInt(const Json &j, const char *key, qlonglong low = std::numeric_limits<int>::min(),
                                 qlonglong high = std::numeric_limits<int>::max()) {
    // A missing key, null or a non-number such as "12" counts as absent and does not raise an
    // error; the exception below concerns numbers alone.
    if (!j.contains(key) || !j[key].is_number()) return std::nullopt;
    const Json &v = j[key];
    bool ok = false;
    qlonglong n = 0;
    // Unsigned values are tested first because is_number_integer is also true for them. Read
    // directly as signed, 18446744073709551615 would wrap to -1; here it exceeds the signed
    // maximum, ok stays false and the record is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        ok = u <= std::uint64_t(std::numeric_limits<qlonglong>::max());
        n = ok ? qlonglong(u) : 0;
    } else if (v.is_number_integer()) {
        ok = true;
        n = v.get<qlonglong>();
    } else {
        // A whole number written as a decimal is accepted: 3.0 equals its truncation and becomes
        // 3, while 2.5 truncates to 2 and is refused.
        const double d = v.get<double>();
        // 2^63 is the first double above the range
        ok = std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        // The cast runs only after the range check, since converting a double that does not fit
        // the integer type is undefined behaviour.
        n = ok ? qlonglong(d) : 0;
    }
    // The default bounds are those of int, which is what lets callers narrow the result with
    // int(...) without losing digits. For example, 3000000000 fits qlonglong but is above
    // 2147483647, so it throws here.
    if (!ok || n < low || n > high)
        throw ApiException(QStringLiteral("Registro recebido da nuvem com valor inválido em \"%1\": %2.")
                               .arg(QString::fromLatin1(key), QString::fromStdString(v.dump())));
    return n;
}

// The id has a different key in each record (idProduto, idProdCodBarras and so on), so the caller
// names it; the three timestamps share the same keys everywhere.
void writeBase(Json &j, const BaseDtoFields &f, const char *idKey) {
    j[idKey] = text(f.id);
    j["dataHoraCriado"] = date(f.dataHoraCriado);
    j["dataHoraDeletado"] = date(f.dataHoraDeletado);
    j["dataHoraUltimaAlteracao"] = date(f.dataHoraUltimaAlteracao);
}
// Counterpart of writeBase; it must be called with the same idKey for the id to come back.
BaseDtoFields readBase(const Json &j, const char *idKey) {
    BaseDtoFields f;
    f.id = readText(j, idKey);
    f.dataHoraCriado = readDate(j, "dataHoraCriado");
    f.dataHoraDeletado = readDate(j, "dataHoraDeletado");
    f.dataHoraUltimaAlteracao = readDate(j, "dataHoraUltimaAlteracao");
    return f;
}

}  // namespace

namespace ProdutoContract {

// Unit, group, subgroup and printing point are sent as ids, and tax situations and origin as
// codes; the other data of those nested objects is not part of the request.
Json toJson(const ProdutoDto &p) {
    Json j = Json::object();
    writeBase(j, p.fields, "idProduto");
    j["descricao"] = p.descricao.toStdString();
    j["idProdUnidade"] = text(p.prodUnidade.fields.id);
    j["idProdGrupo"] = text(p.prodGrupo.fields.id);
    j["idProdSubgrupo"] = text(p.prodSubgrupo.fields.id);
    j["precoCusto"] = p.precoCusto;
    j["outrosCustos"] = p.outrosCustos;
    j["margem"] = p.margem;
    j["precoVenda"] = p.precoVenda;
    j["qtdEstoqueMinimo"] = p.qtdEstoqueMinimo;
    j["producaoPropria"] = p.producaoPropria;
    j["produtoFinanceiro"] = p.produtoFinanceiro;
    j["cstIcms"] = p.sitTribIcms ? Json(p.sitTribIcms->codigo.toStdString()) : Json(nullptr);
    j["pRedBcEfetIcms"] = p.pRedBcEfetIcms;
    j["pAliqEfetIcms"] = p.pAliqEfetIcms;
    j["cstPisCofins"] = p.sitTribPisCofins ? Json(p.sitTribPisCofins->codigo.toStdString()) : Json(nullptr);
    j["ncm"] = text(p.ncm);
    j["exTipi"] = text(p.exTipi);
    j["cest"] = text(p.cest);
    j["origemMercadoria"] = p.origemMercadoria ? Json(p.origemMercadoria->codigo) : Json(nullptr);
    j["codigoProduto"] = p.codigoProduto ? Json(*p.codigoProduto) : Json(nullptr);
    j["codigoProdutoBalancaEtiquetadora"] =
        p.codigoProdutoBalancaEtiquetadora ? Json(*p.codigoProdutoBalancaEtiquetadora) : Json(nullptr);
    j["codigoProdutoBalancaEtiquetadoraHabilitado"] = p.codigoProdutoBalancaEtiquetadoraHabilitado;
    j["vendidoNoIFood"] = p.vendidoNoIFood;
    j["idProdutoIFood"] = text(p.idProdutoIFood);
    j["vendidoNoCatalogo"] = p.vendidoNoCatalogo;
    j["exibidoNoMenuDigital"] = p.exibidoNoMenuDigital;
    j["descricaoDetalhada"] = text(p.descricaoDetalhada);
    j["tipoProdutoComposicao"] = enumValor(p.tipoProdutoComposicao);
    // Null has two sources here: a product without multissabor data, and one that has it but sets
    // no limit.
    j["limiteSabores"] = p.multissabor && p.multissabor->limiteSabores ? Json(*p.multissabor->limiteSabores) : Json(nullptr);
    j["formaCalculoMultissabor"] = p.multissabor ? Json(enumValor(p.multissabor->formaCalculoMultissabor)) : Json(nullptr);
    j["idConfigPontoImpressao"] = p.pontoImpressao ? text(p.pontoImpressao->fields.id) : Json(nullptr);
    j["ingredientes"] = text(p.ingredientes);
    j["modoPreparo"] = text(p.modoPreparo);
    // Created explicitly as an array so that a product without barcodes sends [] and not null; the
    // two lists below do the same.
    Json barras = Json::array();
    // No entry is filtered out: a barcode marked as deleted is sent too, and its dataHoraDeletado
    // carries the deletion.
    for (const auto &c : p.codigosBarras) {
        Json b = Json::object();
        writeBase(b, c.fields, "idProdCodBarras");
        b["codigoBarra"] = c.codigoBarra.toStdString();
        b["idProduto"] = text(c.idProduto);
        barras.push_back(b);
    }
    j["codigosBarras"] = barras;
    Json precos = Json::array();
    for (const auto &pp : p.precosPlataforma) {
        Json b = Json::object();
        writeBase(b, pp.fields, "idProdPrecoPlataforma");
        b["plataformaVenda"] = enumValor(pp.plataformaVenda);
        b["precoVenda"] = pp.precoVenda;
        b["idProduto"] = text(pp.idProduto);
        precos.push_back(b);
    }
    j["precosPlataforma"] = precos;
    Json ajustes = Json::array();
    for (const auto &a : p.ajustesEstoques) {
        Json b = Json::object();
        writeBase(b, a.fields, "idProdAjusteEstoque");
        // In adjustments the product and device ids are plain strings, so a missing one goes out
        // as an empty string and not as null, unlike idProduto in the two lists above.
        b["idProduto"] = a.idProduto.toStdString();
        b["idDispositivo"] = a.idDispositivo.toStdString();
        b["qtdAjuste"] = a.qtdAjuste;
        b["idEntrada"] = text(a.idEntrada);
        ajustes.push_back(b);
    }
    j["ajustesEstoques"] = ajustes;
    return j;
}

// Starts from ProdutoDto::novo(), so whatever is not assigned below keeps the value of a new
// product.
ProdutoDto fromJson(const Json &j) {
    ProdutoDto p = ProdutoDto::novo();
    // Replaces the whole base block, including any id or date set by novo(); if the answer has no
    // idProduto, the product ends up without an id.
    p.fields = readBase(j, "idProduto");
    p.descricao = readText(j, "descricao").value_or(QString());
    // Unit, group and subgroup receive nothing but their ids from the JSON; a caller that needs
    // names or other data has to load them separately.
    p.prodUnidade.fields.id = readText(j, "idProdUnidade");
    p.prodGrupo.fields.id = readText(j, "idProdGrupo");
    p.prodSubgrupo.fields.id = readText(j, "idProdSubgrupo");
    // The subgroup's parent is not sent under a key of its own, so it is taken from the product's
    // group and must be set after it.
    p.prodSubgrupo.idProdGrupo = p.prodGrupo.fields.id;
    p.precoCusto = readReal(j, "precoCusto");
    p.outrosCustos = readReal(j, "outrosCustos");
    p.margem = readReal(j, "margem");
    p.precoVenda = readReal(j, "precoVenda");
    p.qtdEstoqueMinimo = readReal(j, "qtdEstoqueMinimo");
    p.producaoPropria = readBool(j, "producaoPropria");
    p.produtoFinanceiro = readBool(j, "produtoFinanceiro");
    if (auto c = readText(j, "cstIcms")) p.sitTribIcms = SituacaoTributariaIcmsDto{*c};
    p.pRedBcEfetIcms = readReal(j, "pRedBcEfetIcms");
    p.pAliqEfetIcms = readReal(j, "pAliqEfetIcms");
    if (auto c = readText(j, "cstPisCofins")) p.sitTribPisCofins = SituacaoTributariaPisCofinsDto{*c};
    p.ncm = readText(j, "ncm");
    p.exTipi = readText(j, "exTipi");
    p.cest = readText(j, "cest");
    if (auto o = readInt(j, "origemMercadoria")) p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(int(*o));
    // The one integer read with the full 64-bit range; with the default bounds, a code such as
    // 7891000100103 would be refused.
    p.codigoProduto = readInt(j, "codigoProduto", std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max());
    if (auto c = readInt(j, "codigoProdutoBalancaEtiquetadora")) p.codigoProdutoBalancaEtiquetadora = int(*c);
    p.codigoProdutoBalancaEtiquetadoraHabilitado = readBool(j, "codigoProdutoBalancaEtiquetadoraHabilitado");
    p.vendidoNoIFood = readBool(j, "vendidoNoIFood");
    p.idProdutoIFood = readText(j, "idProdutoIFood");
    p.vendidoNoCatalogo = readBool(j, "vendidoNoCatalogo");
    p.exibidoNoMenuDigital = readBool(j, "exibidoNoMenuDigital");
    p.descricaoDetalhada = readText(j, "descricaoDetalhada");
    // If the field is absent, the type given by novo() stays. An integer that matches no enum
    // value becomes normal, while one outside the int range still throws.
    if (auto t = readInt(j, "tipoProdutoComposicao"))
        p.tipoProdutoComposicao = enumGetByValue<EnumTipoProdutoComposicao>(int(*t)).value_or(EnumTipoProdutoComposicao::normal);
    // Depends on the type resolved just above, so this block must stay after it. For other types
    // limiteSabores and formaCalculoMultissabor are ignored even when present.
    if (p.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        ProdMultissaborDto m;
        m.idProduto = p.fields.id.value_or(QString());
        if (auto l = readInt(j, "limiteSabores")) m.limiteSabores = int(*l);
        if (auto f = readInt(j, "formaCalculoMultissabor"))
            m.formaCalculoMultissabor =
                enumGetByValue<EnumFormaCalculoMultissabor>(int(*f)).value_or(EnumFormaCalculoMultissabor::proporcional);
        p.multissabor = m;
    }
    // The object is created only when an id is present, so a null pontoImpressao keeps meaning
    // that no printing point is set.
    if (auto id = readText(j, "idConfigPontoImpressao")) {
        p.pontoImpressao = PontoImpressaoConfigDto{};
        p.pontoImpressao->fields.id = id;
    }
    p.ingredientes = readText(j, "ingredientes");
    p.modoPreparo = readText(j, "modoPreparo");
    // A missing, null or non-array value adds no barcodes and raises no error.
    if (j.contains("codigosBarras") && j["codigosBarras"].is_array())
        for (const auto &b : j["codigosBarras"]) {
            ProdCodBarrasDto c;
            c.fields = readBase(b, "idProdCodBarras");
            c.codigoBarra = readText(b, "codigoBarra").value_or(QString());
            // Read from the entry itself and not filled in from the enclosing product, so it stays
            // empty if the entry does not carry it.
            c.idProduto = readText(b, "idProduto");
            p.codigosBarras.push_back(c);
        }
    if (j.contains("precosPlataforma") && j["precosPlataforma"].is_array())
        for (const auto &b : j["precosPlataforma"]) {
            ProdPrecoPlataformaDto pp;
            pp.fields = readBase(b, "idProdPrecoPlataforma");
            // A missing platform is passed on as nullopt, and both it and an unknown number end up
            // as catalogoOnline.
            const auto v = readInt(b, "plataformaVenda");
            pp.plataformaVenda = enumGetByValue<EnumPlataformaVenda>(v ? std::optional<int>(int(*v)) : std::nullopt)
                                     .value_or(EnumPlataformaVenda::catalogoOnline);
            pp.precoVenda = readReal(b, "precoVenda");
            pp.idProduto = readText(b, "idProduto");
            p.precosPlataforma.push_back(pp);
        }
    if (j.contains("ajustesEstoques") && j["ajustesEstoques"].is_array())
        for (const auto &b : j["ajustesEstoques"]) {
            ProdAjusteEstoqueDto a;
            a.fields = readBase(b, "idProdAjusteEstoque");
            a.idProduto = readText(b, "idProduto").value_or(QString());
            a.idDispositivo = readText(b, "idDispositivo").value_or(QString());
            a.qtdAjuste = readReal(b, "qtdAjuste");
            a.idEntrada = readText(b, "idEntrada");
            p.ajustesEstoques.push_back(a);
        }
    return p;
}

}  // namespace ProdutoContract

// An integer that readInt refuses in the answer throws here, after the request has already been
// sent and answered.
ProdutoDto ProdutoSincService::post(const ProdutoDto &produto) {
    return ProdutoContract::fromJson(BaseCentralizadaApi::post(resource(), ProdutoContract::toJson(produto)));
}

// Just the resource name is passed besides the body, so the product is identified by the idProduto
// inside the JSON.
ProdutoDto ProdutoSincService::put(const ProdutoDto &produto) {
    return ProdutoContract::fromJson(BaseCentralizadaApi::put(resource(), ProdutoContract::toJson(produto)));
}

// Returns the products in the order of the answer. One product that readInt refuses aborts the
// whole conversion, and no partial list is returned.
std::vector<ProdutoDto> ProdutoSincService::updatePatch(const JsonPatchDocument &document) {
    const Json answer = BaseCentralizadaApi::patch(resource(), document);
    std::vector<ProdutoDto> list;
    // An answer that is not an array gives an empty list and not an error, so an empty result does
    // not prove that nothing was changed.
    if (answer.is_array())
        for (const auto &item : answer) list.push_back(ProdutoContract::fromJson(item));
    return list;
}

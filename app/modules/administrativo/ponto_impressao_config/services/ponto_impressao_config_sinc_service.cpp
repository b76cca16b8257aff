/*
 * Translates printing points to and from the JSON of the cloud base and sends them. post and put
 * both write the point with the current device's id and build their result from the answer, so
 * callers get what the cloud returned and not the object they passed. Reading is lenient: a
 * missing or ill-typed key falls back to an empty or default value. Removing a display link is a
 * separate request that carries only the point's id.
 */
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_sinc_service.h"

#include "app/shared/api/base_centralizada_api.h"

using Json = nlohmann::ordered_json;

namespace {
// An absent value is written as an explicit null, so the key is present in every body.
Json text(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json date(const std::optional<QDateTime> &v) { return v ? Json(dateTimeToIso(*v).toStdString()) : Json(nullptr); }
// A missing key and a null both give nullopt. Other types are kept as their JSON text, so a port
// sent as the number 9100 reads as "9100". contains() must come first: operator[] on a const
// object requires the key to exist, and contains() also answers false when `j` is not an object.
std::optional<QString> readText(const Json &j, const char *key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    if (j[key].is_string()) return QString::fromStdString(j[key].get<std::string>());
    return QString::fromStdString(j[key].dump());
}
// Only a JSON true counts; a missing key, null, 1 or "true" reads as false.
bool readBool(const Json &j, const char *key) { return j.contains(key) && j[key].is_boolean() && j[key].get<bool>(); }
}  // namespace

namespace PontoImpressaoConfigContract {

// The device id is a parameter because the point itself does not hold it; fromJson does not read
// it back. A field added here needs its counterpart there, or it is lost from the result of post
// and put.
Json toJson(const PontoImpressaoConfigDto &p, const std::optional<QString> &idDispositivo) {
    Json j = Json::object();
    j["id"] = text(p.fields.id);
    j["dataHoraCriado"] = date(p.fields.dataHoraCriado);
    j["dataHoraDeletado"] = date(p.fields.dataHoraDeletado);
    j["dataHoraUltimaAlteracao"] = date(p.fields.dataHoraUltimaAlteracao);
    j["descricao"] = text(p.descricao);
    j["servidor"] = text(p.servidor);
    j["porta"] = text(p.porta);
    j["tamanhoBobinaImpressora"] = EnumTamanhoBobinaImpressoraInfo::value(p.tamanhoBobinaImpressora);
    j["aumentarFonteImpressao"] = p.aumentarFonteImpressao;
    j["numeroColunas"] = p.numeroColunas ? Json(*p.numeroColunas) : Json(nullptr);
    j["impressaoHabilitada"] = p.impressaoHabilitada;
    j["monitorKdsHabilitado"] = p.monitorKdsHabilitado;
    j["monitorKdsIdVinculacao"] = text(p.monitorKdsIdVinculacao);
    j["idDispositivo"] = text(idDispositivo);
    return j;
}

PontoImpressaoConfigDto fromJson(const Json &j) {
    PontoImpressaoConfigDto p;
    p.fields.id = readText(j, "id");
    p.fields.dataHoraCriado = dateTimeFromIso(readText(j, "dataHoraCriado"));
    p.fields.dataHoraDeletado = dateTimeFromIso(readText(j, "dataHoraDeletado"));
    p.fields.dataHoraUltimaAlteracao = dateTimeFromIso(readText(j, "dataHoraUltimaAlteracao"));
    p.descricao = readText(j, "descricao");
    p.servidor = readText(j, "servidor");
    p.porta = readText(j, "porta");
    // Two fallbacks apply: an integer the enum does not know becomes 80 mm, while a missing or
    // non-integer value keeps the default of the new dto.
    if (j.contains("tamanhoBobinaImpressora") && j["tamanhoBobinaImpressora"].is_number_integer())
        p.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressoraInfo::getByValue(j["tamanhoBobinaImpressora"].get<int>())
                                        .value_or(EnumTamanhoBobinaImpressora::bobina80MM);
    p.aumentarFonteImpressao = readBool(j, "aumentarFonteImpressao");
    // A null or non-integer column count leaves the dto's default in place.
    if (j.contains("numeroColunas") && j["numeroColunas"].is_number_integer()) p.numeroColunas = j["numeroColunas"].get<int>();
    p.impressaoHabilitada = readBool(j, "impressaoHabilitada");
    p.monitorKdsHabilitado = readBool(j, "monitorKdsHabilitado");
    p.monitorKdsIdVinculacao = readText(j, "monitorKdsIdVinculacao");
    return p;
}

}  // namespace PontoImpressaoConfigContract

PontoImpressaoConfigDto PontoImpressaoConfigSincService::post(const PontoImpressaoConfigDto &ponto) {
    return PontoImpressaoConfigContract::fromJson(
        BaseCentralizadaApi::post(resource(), PontoImpressaoConfigContract::toJson(ponto, BaseDtoFields::currentDeviceId())));
}

PontoImpressaoConfigDto PontoImpressaoConfigSincService::put(const PontoImpressaoConfigDto &ponto) {
    return PontoImpressaoConfigContract::fromJson(
        BaseCentralizadaApi::put(resource(), PontoImpressaoConfigContract::toJson(ponto, BaseDtoFields::currentDeviceId())));
}

void PontoImpressaoConfigSincService::desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) {
    // The id travels in the path, as in "PontoImpressaoConfig/desvincular-monitor-kds/7", and the
    // body is a JSON null.
    BaseCentralizadaApi::put(resource() + QStringLiteral("/desvincular-monitor-kds/") + ponto.fields.id.value_or(QString()),
                             Json());
}

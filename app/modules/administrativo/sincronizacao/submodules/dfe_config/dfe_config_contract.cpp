/*
 * Maps the DF-e cursor to JSON and back; reading requires both NSU values, the next query time and
 * the sender, and sets the members only once all have passed.
 */
#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_contract.h"

using namespace contrato;

DfeConfigContract::Json DfeConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo, {UltimaAlteracao::aposDeletado, false});
    const DfeConfigDto *r = registro();
    j["ultNSU"] = r ? inteiro(std::optional<qlonglong>(r->ultNSU)) : Json(nullptr);
    j["maxNSU"] = r ? inteiro(std::optional<qlonglong>(r->maxNSU)) : Json(nullptr);
    j["dataHoraProximaConsulta"] = r ? dataHora(r->dataHoraProximaConsulta) : Json(nullptr);
    // The member of the same name hides the function, hence the qualifier. base() was told to
    // leave the key out, so this puts it last.
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

void DfeConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    DfeConfigDto r;
    r.fields = l.base();
    r.ultNSU = l.inteiroObrigatorio("ultNSU");
    r.maxNSU = l.inteiroObrigatorio("maxNSU");
    const auto proxima = l.dataHora("dataHoraProximaConsulta");
    if (!proxima) falhar("dataHoraProximaConsulta", "data e hora obrigatória");
    r.dataHoraProximaConsulta = *proxima;
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}

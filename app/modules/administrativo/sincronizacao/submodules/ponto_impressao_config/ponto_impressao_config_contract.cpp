#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_contract.h"

using namespace contrato;

PontoImpressaoConfigContract::Json PontoImpressaoConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const PontoImpressaoConfigDto *r = registro();
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["servidor"] = texto(r ? r->servidor : std::nullopt);
    j["porta"] = texto(r ? r->porta : std::nullopt);
    j["tamanhoBobinaImpressora"] = r ? Json(EnumTamanhoBobinaImpressoraInfo::value(r->tamanhoBobinaImpressora)) : Json(nullptr);
    j["numeroColunas"] = inteiro(r ? r->numeroColunas : std::nullopt);
    j["aumentarFonteImpressao"] = se([](const PontoImpressaoConfigDto &x) { return x.aumentarFonteImpressao; });
    j["impressaoHabilitada"] = se([](const PontoImpressaoConfigDto &x) { return x.impressaoHabilitada; });
    j["monitorKdsHabilitado"] = se([](const PontoImpressaoConfigDto &x) { return x.monitorKdsHabilitado; });
    j["monitorKdsIdVinculacao"] = texto(r ? r->monitorKdsIdVinculacao : std::nullopt);
    return j;
}

void PontoImpressaoConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    PontoImpressaoConfigDto r;
    r.fields = l.base();
    r.descricao = l.textoObrigatorio("descricao");
    r.servidor = l.textoObrigatorio("servidor");
    r.porta = l.textoObrigatorio("porta");
    // An unknown or missing width is 80 mm paper.
    std::optional<EnumTamanhoBobinaImpressora> bobina;
    if (auto c = l.inteiro("tamanhoBobinaImpressora"); c && *c >= INT32_MIN && *c <= INT32_MAX)
        bobina = EnumTamanhoBobinaImpressoraInfo::getByValue(int(*c));
    r.tamanhoBobinaImpressora = bobina.value_or(EnumTamanhoBobinaImpressora::bobina80MM);
    r.aumentarFonteImpressao = l.booleanoObrigatorio("aumentarFonteImpressao");
    const qlonglong colunas = l.inteiroObrigatorio("numeroColunas");
    if (colunas < INT32_MIN || colunas > INT32_MAX) falhar("numeroColunas", "inteiro fora do intervalo");
    r.numeroColunas = int(colunas);
    r.impressaoHabilitada = l.booleanoObrigatorio("impressaoHabilitada");
    r.monitorKdsHabilitado = l.booleanoObrigatorio("monitorKdsHabilitado");
    r.monitorKdsIdVinculacao = l.texto("monitorKdsIdVinculacao");
    dto = r;
    idDispositivo = l.idDispositivo();
}

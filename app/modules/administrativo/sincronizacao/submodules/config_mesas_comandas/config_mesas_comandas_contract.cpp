#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_contract.h"

using namespace contrato;

namespace {
const FormaBase kUltimaAposCriado{UltimaAlteracao::aposCriado, true};

int int32(const Leitor &l, const char *chave) {
    const qlonglong v = l.inteiroObrigatorio(chave);
    if (v < INT32_MIN || v > INT32_MAX) falhar(chave, "inteiro fora do intervalo");
    return int(v);
}
}  // namespace

ConfigMesasComandasContract::Json ConfigMesasComandasContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposCriado);
    const ConfigMesasComandasDto *r = registro();
    j["habilitado"] = se([](const ConfigMesasComandasDto &x) { return x.habilitado; });
    j["tipoAtendimento"] = r ? Json(enumValor(r->tipoAtendimento)) : Json(nullptr);
    j["pedirLocalizacaoComanda"] = se([](const ConfigMesasComandasDto &x) { return x.pedirLocalizacaoComanda; });
    j["limiteConsumoHabilitado"] = se([](const ConfigMesasComandasDto &x) { return x.limiteConsumo.habilitado; });
    j["limiteConsumoValor"] = r ? decimal(r->limiteConsumo.valor) : Json(nullptr);
    return j;
}

void ConfigMesasComandasContract::fromJson(const Json &json) {
    Leitor l(json);
    ConfigMesasComandasDto r;
    r.fields = l.base();
    r.habilitado = l.booleanoObrigatorio("habilitado");
    auto tipo = enumGetByValue<EnumTipoAtendimentoConfig>(int32(l, "tipoAtendimento"));
    if (!tipo) falhar("tipoAtendimento", "código desconhecido");
    r.tipoAtendimento = *tipo;
    r.pedirLocalizacaoComanda = l.booleanoObrigatorio("pedirLocalizacaoComanda");
    r.limiteConsumo.habilitado = l.booleanoOu("limiteConsumoHabilitado", false);
    r.limiteConsumo.valor = l.decimalOu("limiteConsumoValor", 0.0);
    dto = r;
    idDispositivo = l.idDispositivo();
}

MesaConfigContract::Json MesaConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposCriado);
    const MesaConfigDto *r = registro();
    j["numero"] = r ? Json(r->numero) : Json(nullptr);
    j["bloqueada"] = se([](const MesaConfigDto &x) { return x.bloqueada; });
    j["versao"] = r ? Json(r->versao) : Json(nullptr);
    return j;
}

void MesaConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    MesaConfigDto r;
    r.fields = l.base();
    r.numero = int32(l, "numero");
    r.bloqueada = l.booleanoObrigatorio("bloqueada");
    r.versao = int32(l, "versao");
    dto = r;
    idDispositivo = l.idDispositivo();
}

ComandaConfigContract::Json ComandaConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposCriado);
    j["numero"] = se([](const ComandaConfigDto &x) { return x.numero; });
    return j;
}

void ComandaConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    ComandaConfigDto r;
    r.fields = l.base();
    r.numero = int32(l, "numero");
    dto = r;
    idDispositivo = l.idDispositivo();
}

TaxaServicoContract::Json TaxaServicoContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposCriado);
    const TaxaServicoDto *r = registro();
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["valor"] = r ? decimal(r->valor) : Json(nullptr);
    j["tipo"] = r ? Json(enumValor(r->tipo)) : Json(nullptr);
    j["obrigatoria"] = se([](const TaxaServicoDto &x) { return x.obrigatoria; });
    return j;
}

void TaxaServicoContract::fromJson(const Json &json) {
    Leitor l(json);
    TaxaServicoDto r;
    r.fields = l.base();
    r.nome = l.textoObrigatorio("nome");
    auto tipo = enumGetByValue<EnumTipoTaxaServico>(int32(l, "tipo"));
    if (!tipo) falhar("tipo", "código desconhecido");
    r.tipo = *tipo;
    r.valor = l.decimalObrigatorio("valor");
    r.obrigatoria = l.booleanoObrigatorio("obrigatoria");
    dto = r;
    idDispositivo = l.idDispositivo();
}

#include "app/modules/administrativo/sincronizacao/submodules/config_balanca_etiquetadora/config_balanca_etiquetadora_sinc_service.h"

using namespace contrato;

ConfigBalancaEtiquetadoraContract::Json ConfigBalancaEtiquetadoraContract::toJson() const {
    Json j = base(campos(), idDispositivo, {UltimaAlteracao::aposCriado, true});
    const ConfigBalancaEtiquetadoraDto *r = registro();
    j["habilitadoBalancaEtiquetadora"] = se([](const ConfigBalancaEtiquetadoraDto &x) { return x.habilitadoBalancaEtiquetadora; });
    j["casasDecimais"] = se([](const ConfigBalancaEtiquetadoraDto &x) { return x.casasDecimais; });
    j["modoUtilizacao"] = r ? Json(EnumModoUtilizacaoBalancaEtiquetadoraInfo::value(r->modoUtilizacao)) : Json(nullptr);
    j["modeloBalancaEtiquetadora"] = r ? Json(EnumModeloBalancaEtiquetadoraInfo::value(r->modeloBalancaEtiquetadora)) : Json(nullptr);
    return j;
}

void ConfigBalancaEtiquetadoraContract::fromJson(const Json &json) {
    Leitor l(json);
    ConfigBalancaEtiquetadoraDto r(l.base());
    auto int32 = [&](const char *k) {
        const qlonglong v = l.inteiroObrigatorio(k);
        if (v < INT32_MIN || v > INT32_MAX) falhar(k, "inteiro fora do intervalo");
        return int(v);
    };
    r.habilitadoBalancaEtiquetadora = l.booleanoObrigatorio("habilitadoBalancaEtiquetadora");
    r.casasDecimais = int32("casasDecimais");
    auto modo = EnumModoUtilizacaoBalancaEtiquetadoraInfo::getByValue(int32("modoUtilizacao"));
    if (!modo) falhar("modoUtilizacao", "código desconhecido");
    r.modoUtilizacao = *modo;
    auto modelo = EnumModeloBalancaEtiquetadoraInfo::getByValue(int32("modeloBalancaEtiquetadora"));
    if (!modelo) falhar("modeloBalancaEtiquetadora", "código desconhecido");
    r.modeloBalancaEtiquetadora = *modelo;
    dto = r;
    idDispositivo = l.idDispositivo();
}

/*
 * Converts the iFood settings between record and JSON, with key order set by the order of the
 * assignments. Reading builds a local record, requires the switches and both terminal ids, and
 * replaces the members only once all has been read.
 */
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_contract.h"

using namespace contrato;

ConfiguracaoIFoodContract::Json ConfiguracaoIFoodContract::toJson() const {
    // The base leaves out the last-change time and the sender. The sender must be absent here,
    // because assigning an existing key later would keep its early position.
    Json j = base(campos(), idDispositivo, {UltimaAlteracao::naoEscrita, false});
    const ConfiguracaoIFoodDto *r = registro();
    j["iFoodHabilitado"] = se([](const ConfiguracaoIFoodDto &x) { return x.iFoodHabilitado; });
    j["accessToken"] = texto(r ? r->accessToken : std::nullopt);
    j["refreshToken"] = texto(r ? r->refreshToken : std::nullopt);
    j["aceitarPedidoAutomaticamente"] = se([](const ConfiguracaoIFoodDto &x) { return x.aceitarPedidoAutomaticamente; });
    j["avisoSonoro"] = se([](const ConfiguracaoIFoodDto &x) { return x.avisoSonoro; });
    j["avisoSonoroContinuo"] = se([](const ConfiguracaoIFoodDto &x) { return x.avisoSonoroContinuo; });
    // The namespace is spelled out because the member of the same name hides the function. An
    // empty id becomes null, which fromJson refuses.
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    j["merchantId"] = texto(r ? r->merchantId : std::nullopt);
    j["catalogId"] = texto(r ? r->catalogId : std::nullopt);
    j["idDispositivoPolling"] = r ? texto(r->idDispositivoPolling) : Json(nullptr);
    return j;
}

void ConfiguracaoIFoodContract::fromJson(const Json &json) {
    Leitor l(json);
    ConfiguracaoIFoodDto r(l.base());
    // A missing switch throws instead of counting as off.
    r.iFoodHabilitado = l.booleanoObrigatorio("iFoodHabilitado");
    r.accessToken = l.texto("accessToken");
    r.refreshToken = l.texto("refreshToken");
    r.aceitarPedidoAutomaticamente = l.booleanoObrigatorio("aceitarPedidoAutomaticamente");
    r.avisoSonoro = l.booleanoObrigatorio("avisoSonoro");
    r.avisoSonoroContinuo = l.booleanoObrigatorio("avisoSonoroContinuo");
    r.merchantId = l.texto("merchantId");
    r.catalogId = l.texto("catalogId");
    r.idDispositivoPolling = l.textoObrigatorio("idDispositivoPolling");
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}

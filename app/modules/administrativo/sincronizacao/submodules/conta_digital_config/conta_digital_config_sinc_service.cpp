/*
 * Converts the digital account settings to JSON and back, leaving the payment methods to the
 * helper shared with the online catalogue.
 */
#include "app/modules/administrativo/sincronizacao/submodules/conta_digital_config/conta_digital_config_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/formas_pagamento_catalogo_json.h"

using namespace contrato;

ContaDigitalConfigContract::Json ContaDigitalConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ContaDigitalConfigDto *r = registro();
    j["habilitado"] = se([](const ContaDigitalConfigDto &x) { return x.habilitado; });
    j["token"] = r ? texto(r->token) : Json(nullptr);
    // The null pointer tells the helper that there is no record.
    j["catalogoFormasPagamento"] = formasPagamentoCatalogo(r ? &r->catalogoFormasPagamento : nullptr);
    return j;
}

void ContaDigitalConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    ContaDigitalConfigDto r;
    r.fields = l.base();
    r.habilitado = l.booleanoObrigatorio("habilitado");
    // A missing or null token throws, while an empty text is accepted.
    r.token = l.textoObrigatorio("token");
    r.catalogoFormasPagamento = formasPagamentoCatalogo(l, "catalogoFormasPagamento");
    dto = r;
    // The sender is optional here: a missing one becomes an empty text.
    idDispositivo = l.idDispositivo();
}

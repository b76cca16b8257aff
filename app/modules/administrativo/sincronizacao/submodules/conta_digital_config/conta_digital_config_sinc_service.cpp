#include "app/modules/administrativo/sincronizacao/submodules/conta_digital_config/conta_digital_config_sinc_service.h"

using namespace contrato;

ContaDigitalConfigContract::Json ContaDigitalConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ContaDigitalConfigDto *r = registro();
    j["habilitado"] = se([](const ContaDigitalConfigDto &x) { return x.habilitado; });
    j["token"] = r ? texto(r->token) : Json(nullptr);
    Json formas = Json::array();
    if (r)
        for (EnumCatalogoFormaPagamento f : r->catalogoFormasPagamento) formas.push_back(codigoCatalogoFormaPagamento(f));
    j["catalogoFormasPagamento"] = formas;
    return j;
}

void ContaDigitalConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    ContaDigitalConfigDto r;
    r.fields = l.base();
    r.habilitado = l.booleanoObrigatorio("habilitado");
    r.token = l.textoObrigatorio("token");
    if (const Json *formas = l.valor("catalogoFormasPagamento")) {
        if (!formas->is_array()) falhar("catalogoFormasPagamento", "lista esperada");
        for (const Json &f : *formas) {
            if (!f.is_number_integer()) falhar("catalogoFormasPagamento", "inteiro esperado");
            const auto codigo = f.get<long long>();
            r.catalogoFormasPagamento.push_back(
                catalogoFormaPagamentoGetByCodigo(codigo < INT32_MIN || codigo > INT32_MAX ? -1 : int(codigo)));
        }
    }
    dto = r;
    idDispositivo = l.idDispositivo();
}

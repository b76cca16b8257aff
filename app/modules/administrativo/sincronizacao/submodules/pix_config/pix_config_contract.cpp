#include "app/modules/administrativo/sincronizacao/submodules/pix_config/pix_config_contract.h"

using namespace contrato;

PixConfigContract::Json PixConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const PixConfigDto *r = registro();
    j["tipoChave"] = r ? Json(enumValor(r->tipoChave)) : Json(nullptr);
    j["caixaHabilitado"] = se([](const PixConfigDto &x) { return x.caixaHabilitado; });
    j["catalogoHabilitado"] = se([](const PixConfigDto &x) { return x.catalogoHabilitado; });
    j["chavePix"] = texto(r ? r->chavePix : std::nullopt);
    j["cidade"] = texto(r ? r->cidade : std::nullopt);
    j["titularConta"] = texto(r ? r->titularConta : std::nullopt);
    j["descricao"] = texto(r && r->descricao ? *r->descricao : QString());
    return j;
}

void PixConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    PixConfigDto r(l.base());
    std::optional<int> codigo;
    if (auto c = l.inteiro("tipoChave"); c && *c >= INT32_MIN && *c <= INT32_MAX) codigo = int(*c);
    r.tipoChave = enumGetByValue<EnumTipoChave>(codigo).value_or(EnumTipoChave::cpfOuCnpj);
    r.caixaHabilitado = l.booleanoObrigatorio("caixaHabilitado");
    r.catalogoHabilitado = l.booleanoObrigatorio("catalogoHabilitado");
    r.chavePix = l.texto("chavePix");
    r.cidade = l.texto("cidade");
    r.titularConta = l.texto("titularConta");
    r.descricao = l.texto("descricao");
    dto = r;
    idDispositivo = l.idDispositivo();
}

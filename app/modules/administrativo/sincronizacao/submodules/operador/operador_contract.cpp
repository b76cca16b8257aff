#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_contract.h"

#include "app/shared/utils/encrypt.h"

using namespace contrato;

OperadorContract::Json OperadorContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const OperadorDto *r = registro();
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["login"] = r ? texto(r->login) : Json(nullptr);
    j["senha"] = texto(Encrypt::encrypt(r ? r->senha : QString()));
    j["funcao"] = r ? Json(enumValor(r->funcao)) : Json(nullptr);
    j["comissaoPercentual"] = r ? decimal(r->comissaoPercentual) : Json(nullptr);
    return j;
}

void OperadorContract::fromJson(const Json &json) {
    Leitor l(json);
    OperadorDto r(l.base(), QString(), QString(), QString(), EnumFuncaoOperador::admin);
    r.nome = l.textoObrigatorio("nome");
    r.login = l.textoObrigatorio("login");
    r.senha = Encrypt::decrypt(l.textoObrigatorio("senha"));
    const qlonglong codigo = l.inteiroObrigatorio("funcao");
    auto funcao = codigo >= INT32_MIN && codigo <= INT32_MAX ? enumGetByValue<EnumFuncaoOperador>(int(codigo)) : std::nullopt;
    if (!funcao) falhar("funcao", "função desconhecida");
    r.funcao = *funcao;
    r.comissaoPercentual = l.decimalOu("comissaoPercentual", 0.0);
    dto = r;
    idDispositivo = l.idDispositivo();
}

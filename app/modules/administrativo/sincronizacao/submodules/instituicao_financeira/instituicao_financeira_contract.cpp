#include "app/modules/administrativo/sincronizacao/submodules/instituicao_financeira/instituicao_financeira_contract.h"

using namespace contrato;

InstituicaoFinanceiraContract::Json InstituicaoFinanceiraContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const InstituicaoFinanceiraDto *r = registro();
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["cnpj"] = r ? texto(r->cnpj) : Json(nullptr);
    j["padrao"] = se([](const InstituicaoFinanceiraDto &x) { return x.padrao; });
    return j;
}

void InstituicaoFinanceiraContract::fromJson(const Json &json) {
    Leitor l(json);
    InstituicaoFinanceiraDto r(l.base());
    r.nome = l.texto("nome").value_or(QString());
    r.cnpj = l.texto("cnpj").value_or(QString());
    r.padrao = l.booleanoObrigatorio("padrao");
    dto = r;
    idDispositivo = l.idDispositivo();
}

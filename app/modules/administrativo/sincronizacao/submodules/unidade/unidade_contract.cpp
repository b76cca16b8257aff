#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_contract.h"

using namespace contrato;

UnidadeContract::Json UnidadeContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdUnidadeDto *r = registro();
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["numeroCasasDecimais"] = inteiro(r ? r->numeroCasasDecimais : std::nullopt);
    j["pesadaNoCaixa"] = booleano(r ? r->pesadaNoCaixa : std::nullopt);
    return j;
}

void UnidadeContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdUnidadeDto r;
    r.fields = l.base();
    r.descricao = l.texto("descricao");
    if (auto n = l.inteiro("numeroCasasDecimais")) r.numeroCasasDecimais = int(*n);
    // A missing key is false; a null one stays empty.
    if (!json.contains("pesadaNoCaixa")) r.pesadaNoCaixa = false;
    else r.pesadaNoCaixa = l.booleano("pesadaNoCaixa");
    dto = r;
    idDispositivo = l.idDispositivo();
}

#include "app/modules/administrativo/sincronizacao/submodules/cidade/cidade_contract.h"

using namespace contrato;

CidadeContract::Json CidadeContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const CidadeDto *r = registro();
    j["codigoCidade"] = inteiro(r ? r->codigoCidade : std::nullopt);
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["siglaEstado"] = texto(r ? r->siglaEstado : std::nullopt);
    return j;
}

void CidadeContract::fromJson(const Json &json) {
    Leitor l(json);
    CidadeDto r;
    r.fields = l.base();
    if (auto c = l.inteiro("codigoCidade")) {
        if (*c < INT32_MIN || *c > INT32_MAX) falhar("codigoCidade", "inteiro fora do intervalo");
        r.codigoCidade = int(*c);
    }
    r.descricao = l.texto("descricao");
    r.siglaEstado = l.texto("siglaEstado");
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}

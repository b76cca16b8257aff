#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_contract.h"

using namespace contrato;

ComplementoItemContract::Json ComplementoItemContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdComplementoItemDto *r = registro();
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["preco"] = se([](const ProdComplementoItemDto &x) { return decimal(x.preco); });
    j["idComplemento"] = texto(r ? r->idComplemento : std::nullopt);
    j["idComplementoItemIFood"] = texto(r ? r->idProdComplementoItemIFood : std::nullopt);
    return j;
}

void ComplementoItemContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdComplementoItemDto r;
    r.fields = l.base();
    r.descricao = l.texto("descricao");
    r.preco = l.decimalObrigatorio("preco");
    r.idComplemento = l.texto("idComplemento");
    r.idProdComplementoItemIFood = l.texto("idComplementoItemIFood");
    dto = r;
    idDispositivo = l.idDispositivo();
}

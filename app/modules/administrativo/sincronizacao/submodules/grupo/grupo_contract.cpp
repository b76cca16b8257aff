#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_contract.h"

using namespace contrato;

GrupoContract::Json GrupoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdGrupoDto *r = registro();
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["subgrupos"] = r ? lista<SubgrupoContract>(r->prodSubgrupos, idDispositivo) : Json::array();
    j["idGrupoIFood"] = texto(r ? r->idProdGrupoIFood : std::nullopt);
    return j;
}

void GrupoContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdGrupoDto r;
    r.fields = l.base();
    r.descricao = l.texto("descricao");
    r.prodSubgrupos = l.lista<SubgrupoContract>("subgrupos");
    r.idProdGrupoIFood = l.texto("idGrupoIFood");
    dto = r;
    idDispositivo = l.idDispositivo();
}

SubgrupoContract::Json SubgrupoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdSubgrupoDto *r = registro();
    j["descricao"] = texto(r ? r->descricao : std::nullopt);
    j["idGrupo"] = texto(r ? r->idProdGrupo : std::nullopt);
    j["complementos"] = r && r->complementos ? lista<ComplementoContract>(*r->complementos, idDispositivo) : Json(nullptr);
    j["idSubgrupoIFood"] = texto(r ? r->idProdSubgrupoIFood : std::nullopt);
    j["idItemPizzaIFood"] = texto(r ? r->idItemPizzaIFood : std::nullopt);
    j["idItemProductPizzaIFood"] = texto(r ? r->idItemProductPizzaIFood : std::nullopt);
    j["idGrupoOpcoesTamanhosPizzaIFood"] = texto(r ? r->idGrupoOpcoesTamanhosPizzaIFood : std::nullopt);
    j["idGrupoOpcoesMassasPizzaIFood"] = texto(r ? r->idGrupoOpcoesMassasPizzaIFood : std::nullopt);
    j["idGrupoOpcoesBordasPizzaIFood"] = texto(r ? r->idGrupoOpcoesBordasPizzaIFood : std::nullopt);
    j["idGrupoOpcoesSaboresPizzaIFood"] = texto(r ? r->idGrupoOpcoesSaboresPizzaIFood : std::nullopt);
    return j;
}

void SubgrupoContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdSubgrupoDto r;
    r.fields = l.base();
    r.descricao = l.texto("descricao");
    r.idProdGrupo = l.texto("idGrupo");
    r.idProdSubgrupoIFood = l.texto("idSubgrupoIFood");
    r.idItemPizzaIFood = l.texto("idItemPizzaIFood");
    r.idItemProductPizzaIFood = l.texto("idItemProductPizzaIFood");
    r.idGrupoOpcoesTamanhosPizzaIFood = l.texto("idGrupoOpcoesTamanhosPizzaIFood");
    r.idGrupoOpcoesMassasPizzaIFood = l.texto("idGrupoOpcoesMassasPizzaIFood");
    r.idGrupoOpcoesBordasPizzaIFood = l.texto("idGrupoOpcoesBordasPizzaIFood");
    r.idGrupoOpcoesSaboresPizzaIFood = l.texto("idGrupoOpcoesSaboresPizzaIFood");
    dto = r;
    idDispositivo = l.idDispositivo();
}

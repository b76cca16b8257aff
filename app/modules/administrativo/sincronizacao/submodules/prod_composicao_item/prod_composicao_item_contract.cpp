/*
 * Converts a flavour row between its local record and cloud JSON. Writing keeps every key and uses
 * null when the record or value is absent, while reading rebuilds the record and takes the device
 * id from the same JSON.
 */
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_contract.h"

#include "app/modules/produto/dtos/produto_dto.h"

using namespace contrato;

ProdComposicaoItemContract::Json ProdComposicaoItemContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdComposicaoItemDto *r = registro();
    j["idProdutoComposto"] = texto(r ? r->idProdutoComposto : std::nullopt);
    j["idProdutoItem"] = texto(r ? r->idProdutoItem() : std::nullopt);
    j["qtd"] = decimal(r ? r->qtd : std::nullopt);
    j["idToppingPizzaIFood"] = texto(r ? r->idToppingPizzaIFood : std::nullopt);
    return j;
}

void ProdComposicaoItemContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdComposicaoItemDto r;
    r.fields = l.base();
    r.idProdutoComposto = l.texto("idProdutoComposto");
    // The wire has only the item's id, so a new product carries it; its other fields are novo()
    // defaults, not the item's data. Without the id, produtoItem stays unset.
    if (auto id = l.texto("idProdutoItem")) {
        r.produtoItem = std::make_shared<ProdutoDto>(ProdutoDto::novo());
        r.produtoItem->fields.id = id;
    }
    r.qtd = l.decimal("qtd");
    r.idToppingPizzaIFood = l.texto("idToppingPizzaIFood");
    dto = r;
    idDispositivo = l.idDispositivo();
}

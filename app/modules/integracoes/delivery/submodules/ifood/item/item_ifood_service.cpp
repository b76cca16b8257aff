/*
 * Creates, updates or removes a product's placement in an iFood category. The three requests share
 * one path, whose variables opcoes fills from the configured merchant and the two ids, and they
 * differ in the method and in whether a body is sent.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/item/item_ifood_service.h"

#include "app/modules/integracoes/delivery/submodules/ifood/categoria/categoria_ifood_service.h"

using Json = nlohmann::ordered_json;

namespace {
const QString kCaminho = QStringLiteral("/catalog/v2.0/merchants/:merchant_id/categories/:category_id/products/:product_id");
}

ItemIFood ItemIFood::fromItemIFood(const ProdutoDto &produto) {
    ItemIFood i;
    i.price.value = produto.precoIFood();
    return i;
}

Json ItemIFood::toJson() const {
    Json j;
    j["status"] = "AVAILABLE";
    j["price"] = price.toJson();
    j["shifts"] = Json::array({Shifts().toJson()});
    return j;
}

ApiIFoodOptions ItemIFoodService::opcoes(const QString &idCategoria, const QString &idProduto) const {
    ApiIFoodOptions o;
    // With no merchant configured the variable is filled with an empty text, and the request is
    // still built.
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":category_id"), idCategoria},
                       {QStringLiteral(":product_id"), idProduto}};
    return o;
}

void ItemIFoodService::sincronizar(const QString &idCategoria, const QString &idProduto, const ItemIFood &item, bool criado) {
    ApiIFoodOptions o = opcoes(idCategoria, idProduto);
    o.data = item.toJson();
    api.execute(criado ? ApiIFoodMethod::POST : ApiIFoodMethod::PATCH, kCaminho, o);
}

void ItemIFoodService::deleteInApi(const QString &idCategoria, const QString &idProduto) {
    try {
        api.execute(ApiIFoodMethod::DELETE, kCaminho, opcoes(idCategoria, idProduto));
    } catch (const ApiIFoodException &e) {
        // Removing an item that is already gone ends normally, so a removal can be repeated; any
        // other failure goes on to the caller unchanged.
        if (!respostaIFoodComStatus(e, 404)) throw;
    }
}

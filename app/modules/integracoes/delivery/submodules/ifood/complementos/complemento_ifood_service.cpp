/*
 * Publishes complements as iFood option groups and their items as iFood products.
 * ComplementoIFoodService handles the group first, stores its id, then hands the same complement
 * to the item service, which works through the options one by one. In both, a defined iFood id
 * means "already published" and the deletion mark means "remove", and together they select the
 * request. New ids are written into the caller's objects and then saved locally.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/complementos/complemento_ifood_service.h"

#include "app/modules/integracoes/delivery/submodules/ifood/categoria/categoria_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/produto/ids_ifood_locais.h"

using Json = nlohmann::ordered_json;

namespace {
// Both paths are the collection addresses used for creating; calls on a single record append its
// id variable.
const QString kGrupos = QStringLiteral("/catalog/v2.0/merchants/:merchant_id/optionGroups");
const QString kProdutos = QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products");
}  // namespace

ComplementoIFood ComplementoIFood::fromComplemento(const ProdComplementoDto &c) {
    ComplementoIFood r;
    // Only a defined id is copied, so sincronizadoComIFood answers false for a complement that was
    // not published yet.
    if (idIFoodDefinido(c.idProdComplementoIFood)) r.id = c.idProdComplementoIFood;
    r.name = c.nome.value_or(QString());
    return r;
}

Json ComplementoIFood::toJson() const {
    Json j;
    j["id"] = id ? Json(id->toStdString()) : Json(nullptr);
    j["name"] = name.toStdString();
    return j;
}

ItemComplementoIFood ItemComplementoIFood::fromItemComplemento(const ProdComplementoItemDto &item) {
    ItemComplementoIFood r;
    r.price.value = item.preco;
    // The "C" prefix marks the code as that of a complement item, so item "15" becomes "C15" and
    // differs from a plain "15".
    r.externalCode = QStringLiteral("C") + item.fields.id.value_or(QString());
    return r;
}

Json ItemComplementoIFood::toJson() const {
    Json j;
    j["status"] = "AVAILABLE";
    j["price"] = price.toJson();
    j["externalCode"] = externalCode.toStdString();
    return j;
}

VinculoProdutoComplemento VinculoProdutoComplemento::fromComplemento(const ProdComplementoDto &c) {
    VinculoProdutoComplemento v;
    v.min = c.limiteMinimo;
    // A maximum of 0 is replaced by the number of items. With 4 items, a limit of 0 gives 4, while
    // a limit of 2 stays 2.
    v.max = c.limiteMaximo == 0 ? static_cast<double>(c.itens.size()) : c.limiteMaximo;
    return v;
}

Json VinculoProdutoComplemento::toJson() const {
    Json j;
    j["min"] = min;
    j["max"] = max;
    j["sequence"] = sequence;
    return j;
}

// Dresses the option up as a product so that it can go through ProdutoIFood's mapping. Only the
// id, deletion mark, name, price and iFood id are filled; the other fields keep their defaults.
ProdutoDto ItemComplementoIFoodService::produtoDtoFromComplementoItem(const ProdComplementoItemDto &item) {
    ProdutoDto p;
    p.fields.id = item.fields.id;
    p.fields.dataHoraDeletado = item.fields.dataHoraDeletado;
    p.descricao = item.descricao.value_or(QString());
    p.precoVenda = item.preco;
    p.idProdutoIFood = item.idProdComplementoItemIFood;
    return p;
}

// A published option marked deleted is removed, a live one is created or updated, and a deleted
// one without an id causes no request.
void ItemComplementoIFoodService::sincronizar(ProdComplementoDto &complemento) {
    for (ProdComplementoItemDto &item : complemento.itens) {
        const ProdutoDto produto = produtoDtoFromComplementoItem(item);
        const bool deletado = item.fields.dataHoraDeletado.has_value();
        const bool temId = idIFoodDefinido(item.idProdComplementoItemIFood);
        if (temId && deletado) {
            produtos_->deleteInApi(*item.idProdComplementoItemIFood);
            // Cleared only after the delete has returned, so a failed call keeps the id for
            // another attempt.
            item.idProdComplementoItemIFood.reset();
        } else if (!deletado) {
            ApiIFoodOptions o;
            o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
            o.data = ProdutoIFood::fromProdutoDto(produto, std::nullopt, true).toJson();
            if (!temId) {
                item.idProdComplementoItemIFood = idCriadoNoIFood(api.execute(ApiIFoodMethod::POST, kProdutos, o));
            } else {
                o.pathVariables.emplace_back(QStringLiteral(":product_id"), *item.idProdComplementoItemIFood);
                api.execute(ApiIFoodMethod::PUT, kProdutos + QStringLiteral("/:product_id"), o);
            }
        }
        // Saved inside the loop: if the third option fails, the ids of the first two are already
        // stored and those options are not created again next time.
        ids_ifood::gravarItemComplemento(item);
    }
}

void ComplementoIFoodService::sincronizar(ProdComplementoDto &complemento) {
    const ComplementoIFood grupo = ComplementoIFood::fromComplemento(complemento);
    // A complement without a local id skips the group requests, yet the local write and the
    // options below still run.
    if (complemento.fields.id) {
        const bool deletado = complemento.fields.dataHoraDeletado.has_value();
        ApiIFoodOptions o;
        o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
        if (grupo.sincronizadoComIFood() && deletado) {
            o.pathVariables.emplace_back(QStringLiteral(":option_group_id"), *grupo.id);
            api.execute(ApiIFoodMethod::DELETE, kGrupos + QStringLiteral("/:option_group_id"), o);
            complemento.idProdComplementoIFood.reset();
        } else if (!grupo.sincronizadoComIFood() && !deletado) {
            o.data = grupo.toJson();
            complemento.idProdComplementoIFood = idCriadoNoIFood(api.execute(ApiIFoodMethod::POST, kGrupos, o));
        } else if (grupo.sincronizadoComIFood()) {
            o.data = grupo.toJson();
            o.pathVariables.emplace_back(QStringLiteral(":option_group_id"), *grupo.id);
            api.execute(ApiIFoodMethod::PATCH, kGrupos + QStringLiteral("/:option_group_id"), o);
        }
    }
    // The group's id is stored before the options are sent, so a failure among them cannot lose
    // the id of a group just created.
    ids_ifood::gravarComplemento(complemento);
    itens_->sincronizar(complemento);
}

void ComplementoIFoodService::deleteInApi(const QString &idGrupoOpcoes) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":option_group_id"), idGrupoOpcoes}};
    try {
        api.execute(ApiIFoodMethod::DELETE, kGrupos + QStringLiteral("/:option_group_id"), o);
    } catch (const ApiIFoodException &e) {
        // A group already gone from iFood counts as deleted, which lets limparBase continue with
        // the next id. Other errors still reach the caller.
        if (!respostaIFoodComStatus(e, 404)) throw;
    }
}

QStringList ComplementoIFoodService::getAllIdsFromApi() {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
    // Only ids are taken from the reply, so the options are left out of it.
    o.queryString = {{QStringLiteral("includeOptions"), QStringLiteral("false")}};
    return idsDaListaIFood(api.execute(ApiIFoodMethod::GET, kGrupos, o));
}

void ComplementoIFoodService::limparBase() {
    // Local ids are forgotten only after every remote delete has succeeded; an exception leaves
    // them all in place.
    for (const QString &id : getAllIdsFromApi()) deleteInApi(id);
    complementos_->removerTodosIdIFood();
}

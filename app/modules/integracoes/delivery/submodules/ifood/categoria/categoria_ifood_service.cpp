/*
 * Mirrors product groups as categories of the configured iFood catalog. A group is first mapped to
 * a CategoriaIFood, whose id tells whether it was published before; that and the group's deletion
 * mark choose between create, update and delete. The resulting id is written back to the group and
 * stored, so the next run finds the same category.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/categoria/categoria_ifood_service.h"

#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood.h"

using Json = nlohmann::ordered_json;

// The type test comes first, so a catalog-not-found exception gives false even when its status
// equals the one asked for.
bool respostaIFoodComStatus(const ApiIFoodException &e, long status) {
    if (dynamic_cast<const ApiIFoodCatalogNotFoundException *>(&e)) return false;
    return e.status() == status;
}

CategoriaIFood CategoriaIFood::fromCategoriaDto(const ProdGrupoDto &g) {
    CategoriaIFood c;
    // An id that does not count as defined is left out, which makes the group look unpublished and
    // leads to a create.
    if (idIFoodDefinido(g.idProdGrupoIFood)) c.id = g.idProdGrupoIFood;
    // The name is cut to its first 100 characters: a description of 130 loses the last 30, a
    // shorter one is unchanged.
    c.name = g.descricao.value_or(QString()).left(100);
    c.externalCode = g.fields.id.value_or(QString());
    return c;
}

bool CategoriaIFood::sincronizadoComIFood() const { return idIFoodDefinido(id); }

Json CategoriaIFood::toJson() const {
    Json j;
    j["id"] = id ? Json(id->toStdString()) : Json(nullptr);
    j["name"] = name.toStdString();
    j["externalCode"] = externalCode.toStdString();
    j["status"] = "AVAILABLE";
    j["template"] = "DEFAULT";
    return j;
}

// Without an id the category is created, with one it is updated, and with an id plus a deletion
// mark it is removed and the id cleared. The caller's group is changed in place.
void CategoriaIFoodService::sincronizar(ProdGrupoDto &grupo) {
    const CategoriaIFood categoria = CategoriaIFood::fromCategoriaDto(grupo);
    const bool deletado = grupo.fields.dataHoraDeletado.has_value();
    // A group deleted before it was ever published has nothing to remove on iFood, so neither the
    // API nor the local store is touched.
    if (!categoria.sincronizadoComIFood() && deletado) return;
    const ConfiguracaoIFoodDto config = getAuthConfig();
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())},
                       {QStringLiteral(":catalog_id"), config.catalogId.value_or(QString())}};
    const QString base = QStringLiteral("/catalog/v2.0/merchants/:merchant_id/catalogs/:catalog_id/categories");
    // Starts from the current id, which an update keeps; a create replaces it and a delete clears
    // it.
    std::optional<QString> novoId = categoria.id;
    try {
        if (!categoria.sincronizadoComIFood()) {
            o.data = categoria.toJson();
            novoId = idCriadoNoIFood(api.execute(ApiIFoodMethod::POST, base, o));
        } else if (!deletado) {
            o.data = categoria.toJson();
            o.pathVariables.emplace_back(QStringLiteral(":category_id"), *categoria.id);
            try {
                api.execute(ApiIFoodMethod::PATCH, base + QStringLiteral("/:category_id"), o);
            } catch (const ApiIFoodException &e) {
                if (!respostaIFoodComStatus(e, 404)) throw;
            }
        } else {
            o.pathVariables.emplace_back(QStringLiteral(":category_id"), *categoria.id);
            api.execute(ApiIFoodMethod::DELETE, base + QStringLiteral("/:category_id"), o);
            novoId.reset();
        }
    } catch (const ApiIFoodException &e) {
        // A conflict while creating or updating is reworded with the category's name so the user
        // can find the duplicate. Other failures pass through unchanged.
        if (!deletado && respostaIFoodComStatus(e, 409))
            throw AppException(QStringLiteral("Categoria \"%1\" já foi cadastrada no iFood.\n"
                                              "Verifique se não possui uma categoria com a mesma descrição no iFood.")
                                   .arg(categoria.name));
        throw;
    }
    // Reached only when no exception left the block above, so a failed create or delete leaves the
    // group's id as it was, in memory and in the store.
    grupo.idProdGrupoIFood = novoId;
    grupos_->updateIdIFood(grupo);
}

void CategoriaIFoodService::deleteInApi(const QString &idCategoria) {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())},
                       {QStringLiteral(":category_id"), idCategoria}};
    try {
        api.execute(ApiIFoodMethod::DELETE, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/categories/:category_id"), o);
    } catch (const ApiIFoodException &e) {
        if (!respostaIFoodComStatus(e, 404)) throw;
    }
}

QStringList CategoriaIFoodService::getAllIdsFromApi() {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())},
                       {QStringLiteral(":catalog_id"), config.catalogId.value_or(QString())}};
    o.queryString = {{QStringLiteral("include_items"), QStringLiteral("false")}};
    return idsDaListaIFood(
        api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/catalogs/:catalog_id/categories"), o));
}

void CategoriaIFoodService::limparBase() {
    // The remote categories go first. If one delete throws, the local ids are still there, since
    // they are cleared only after the whole loop.
    for (const QString &id : getAllIdsFromApi()) deleteInApi(id);
    grupos_->removerTodosIdIFood();
}

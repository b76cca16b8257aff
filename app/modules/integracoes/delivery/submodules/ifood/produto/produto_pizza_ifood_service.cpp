#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_pizza_ifood_service.h"

#include "app/modules/integracoes/delivery/submodules/ifood/produto/ids_ifood_locais.h"

using Json = nlohmann::ordered_json;

void ProdutoPizzaIFoodService::sincronizar(const ProdComplementoDto &borda, const ProdComplementoDto &massa,
                                           std::vector<ProdutoDto> &produtos, ProdSubgrupoDto &subgrupo) {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    const PizzaIFood pizza = PizzaIFood::montarPizza(borda, massa, produtos, subgrupo);
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())}};
    o.data = pizza.toJson();
    const Json reply = api.execute(ApiIFoodMethod::PUT, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/items"), o);
    if (reply.is_null() || (reply.is_string() && reply.get<std::string>().empty()))
        throw AppException(QStringLiteral("Não foi possível sincronizar o produto do tipo pizza."));
    const PizzaIFood resposta = PizzaIFood::fromJson(reply);

    if (!idIFoodDefinido(subgrupo.idItemPizzaIFood) && idIFoodDefinido(resposta.item.id)) {
        const auto *tamanhos = resposta.grupo(TypeGroupPizzaIFood::size);
        const auto *massas = resposta.grupo(TypeGroupPizzaIFood::crust);
        const auto *bordas = resposta.grupo(TypeGroupPizzaIFood::edge);
        const auto *sabores = resposta.grupo(TypeGroupPizzaIFood::topping);
        if (!tamanhos || !massas || !bordas || !sabores)
            throw AppException(QStringLiteral("O iFood não devolveu os grupos de opções da pizza."));
        auto grupo = subgrupo.idProdGrupo ? grupos_->getById(*subgrupo.idProdGrupo) : std::nullopt;
        ProdSubgrupoDto *guardado = nullptr;
        if (grupo)
            for (auto &s : grupo->prodSubgrupos)
                if (s.fields.id == subgrupo.fields.id) guardado = &s;
        if (!guardado) throw AppException(QStringLiteral("O subgrupo da pizza não foi encontrado no seu grupo."));
        for (ProdSubgrupoDto *s : {guardado, &subgrupo}) {
            s->idItemPizzaIFood = resposta.item.id;
            s->idItemProductPizzaIFood = resposta.item.productId;
            s->idProdSubgrupoIFood = resposta.item.categoryId;
            s->idGrupoOpcoesTamanhosPizzaIFood = tamanhos->id;
            s->idGrupoOpcoesMassasPizzaIFood = massas->id;
            s->idGrupoOpcoesBordasPizzaIFood = bordas->id;
            s->idGrupoOpcoesSaboresPizzaIFood = sabores->id;
        }
        grupos_->saveOrUpdate(*grupo);
    }

    // The flavour rows are found by the option's external code ("S" and the
    // row's key): the option ids are fresh at every push and name no row.
    std::vector<ProdComposicaoItemDto> achados;
    if (const auto *sabores = resposta.grupo(TypeGroupPizzaIFood::topping))
        for (const QString &idOpcao : sabores->optionIds)
            for (const auto &opcao : resposta.options) {
                if (opcao.id != idOpcao || !opcao.externalCode.startsWith(QLatin1Char('S'))) continue;
                const QString idRow = opcao.externalCode.mid(1);
                for (ProdutoDto &p : produtos) {
                    if (!p.multissabor) continue;
                    for (ProdComposicaoItemDto &row : p.multissabor->produtosComposicao)
                        if (row.fields.id == idRow) {
                            row.idToppingPizzaIFood = idOpcao;
                            achados.push_back(row);
                        }
                }
            }
    ids_ifood::gravarSabores(achados);
}

std::vector<ProductCategoryItemIFoodContract> ProdutoPizzaIFoodService::getAllProductCategoryItemFromApi() {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())},
                       {QStringLiteral(":catalog_id"), config.catalogId.value_or(QString())}};
    const Json reply =
        api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/catalogs/:catalog_id/categories"), o);
    std::vector<ProductCategoryItemIFoodContract> out;
    if (!reply.is_array()) return out;
    for (const Json &c : reply) {
        if (!c.is_object()) continue;
        const auto t = c.find("template");
        const std::string modelo = t == c.end() ? std::string() : (t->is_string() ? t->get<std::string>() : t->dump());
        if (modelo.rfind("PIZZA", 0) != 0 || !c.contains("items")) continue;
        ProductCategoryItemIFoodContract r;
        r.categoryId = idDaRespostaIFood(c);
        if (c["items"].is_array())
            for (const Json &i : c["items"])
                if (i.is_object() && i.value("productId", Json()).is_string())
                    r.productId = QString::fromStdString(i["productId"].get<std::string>());
        out.push_back(r);
    }
    return out;
}

void ProdutoPizzaIFoodService::deleteInApi(const QString &idCategoria, const QString &idProduto) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":category_id"), idCategoria},
                       {QStringLiteral(":product_id"), idProduto}};
    api.execute(ApiIFoodMethod::DELETE, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/categories/:category_id/products/:product_id"),
                o);
}

void ProdutoPizzaIFoodService::limparBase() {
    for (const auto &r : getAllProductCategoryItemFromApi())
        if (idIFoodDefinido(r.categoryId) && idIFoodDefinido(r.productId)) deleteInApi(*r.categoryId, *r.productId);
    produtos_->removerTodosIdPizzaIFood();
}

#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood_service.h"

using Json = nlohmann::ordered_json;

namespace {

QString categoriaDoGrupo(const ProdutoDto &p) {
    if (!idIFoodDefinido(p.prodGrupo.idProdGrupoIFood))
        throw AppException(QStringLiteral("O grupo do produto \"%1\" ainda não foi sincronizado com o iFood.").arg(p.descricao));
    return *p.prodGrupo.idProdGrupoIFood;
}

}  // namespace

QString ProdutoIFoodService::mensagemLimiteLimpeza() {
    return QStringLiteral("O iFood continua listando produtos depois de %1 rodadas de exclusão. "
                          "A limpeza do cardápio foi interrompida; tente novamente mais tarde.")
        .arg(kMaxRodadasLimpeza);
}

void ProdutoIFoodService::sincronizar(ProdutoDto &produto) {
    std::optional<QByteArray> foto;
    if (produto.fields.id)
        if (auto f = fotos_->getFotoPrincipalByIdProduto(*produto.fields.id)) foto = f->foto;
    const ProdutoIFood corpo = ProdutoIFood::fromProdutoDto(produto, foto);
    // A product without base fields counts as deleted.
    const bool deletado = !produto.fields.id || produto.fields.dataHoraDeletado.has_value();
    const bool vendido = produto.vendidoNoIFood;
    const bool temId = idIFoodDefinido(produto.idProdutoIFood);

    if (temId && (deletado || !vendido)) {
        const QString categoria = categoriaDoGrupo(produto);
        itens_->deleteInApi(categoria, *produto.idProdutoIFood);
        deleteInApi(*produto.idProdutoIFood);
        produto.idProdutoIFood.reset();
        produtos_->updateIdIFood(produto);
        return;
    }
    if (deletado || !vendido) return;

    const ConfiguracaoIFoodDto config = getAuthConfig();
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), config.merchantId.value_or(QString())}};
    o.data = corpo.toJson();
    bool criado = false;
    if (!temId) {
        produto.idProdutoIFood = idCriadoNoIFood(api.execute(ApiIFoodMethod::POST, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products"), o));
        // Kept at once: a later failure must not lose what iFood created.
        produtos_->updateIdIFood(produto);
        criado = true;
    } else {
        o.pathVariables.emplace_back(QStringLiteral(":product_id"), *produto.idProdutoIFood);
        api.execute(ApiIFoodMethod::PUT, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products/:product_id"), o);
    }
    itens_->sincronizar(categoriaDoGrupo(produto), *produto.idProdutoIFood, ItemIFood::fromItemIFood(produto), criado);
}

void ProdutoIFoodService::deleteInApi(const QString &idProdutoIFood) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":product_id"), idProdutoIFood}};
    api.execute(ApiIFoodMethod::DELETE, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products/:product_id"), o);
}

Json ProdutoIFoodService::getAllIdsFromApi() {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
    o.queryString = {{QStringLiteral("limit"), QStringLiteral("200")}, {QStringLiteral("page"), QStringLiteral("1")}};
    return api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/products"), o);
}

void ProdutoIFoodService::limparBase() {
    auto restantes = [](const Json &pagina) {
        const auto it = pagina.is_object() ? pagina.find("count") : pagina.end();
        return it != pagina.end() && it->is_number() && it->get<double>() > 0;
    };
    Json pagina = getAllIdsFromApi();
    for (int rodada = 0; restantes(pagina); ++rodada) {
        if (rodada >= kMaxRodadasLimpeza) throw AppException(mensagemLimiteLimpeza());
        for (const QString &id : idsDaListaIFood(pagina.value("elements", Json::array()))) deleteInApi(id);
        pagina = getAllIdsFromApi();
    }
    produtos_->removerTodosIdIFood();
}

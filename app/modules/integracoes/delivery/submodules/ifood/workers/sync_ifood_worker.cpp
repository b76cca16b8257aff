#include "app/modules/integracoes/delivery/submodules/ifood/workers/sync_ifood_worker.h"

void SyncIFoodWorker::syncProduto(ProdutoDto &produto) {
    if (!idIFoodDefinido(produto.prodGrupo.idProdGrupoIFood)) categorias_->sincronizar(produto.prodGrupo);
    produtos_->sincronizar(produto);
}

void SyncIFoodWorker::syncPizza(const ProdComplementoDto &borda, const ProdComplementoDto &massa, std::vector<ProdutoDto> &produtos,
                                ProdSubgrupoDto &subgrupo) {
    if (!pizzas_) throw AppException(QStringLiteral("A sincronização de multissabores com o iFood não está disponível."));
    pizzas_->sincronizar(borda, massa, produtos, subgrupo);
}

void SyncIFoodWorker::linkOptionGroupWithProduto(const ProdComplementoDto &complemento, const ProdutoDto &produto) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":option_group_id"), complemento.idProdComplementoIFood.value_or(QString())},
                       {QStringLiteral(":product_id"), produto.idProdutoIFood.value_or(QString())}};
    o.data = VinculoProdutoComplemento::fromComplemento(complemento).toJson();
    const QString caminho = QStringLiteral("/catalog/v2.0/merchants/:merchant_id/optionGroups/:option_group_id/products/:product_id");
    try {
        api.execute(ApiIFoodMethod::DELETE, caminho, o);
    } catch (const ApiIFoodException &e) {
        if (respostaIFoodComStatus(e, 404)) return;
        throw;
    }
    api.execute(ApiIFoodMethod::POST, caminho, o);
}

void SyncIFoodWorker::linkOptionGroupWithOptionItem(const ProdComplementoDto &complemento, const ProdComplementoItemDto &item,
                                                    const ApiIFoodMethod &method) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())},
                       {QStringLiteral(":option_group_id"), complemento.idProdComplementoIFood.value_or(QString())},
                       {QStringLiteral(":product_id"), item.idProdComplementoItemIFood.value_or(QString())}};
    o.data = ItemComplementoIFood::fromItemComplemento(item).toJson();
    const QString caminho =
        QStringLiteral("/catalog/v2.0/merchants/:merchant_id/optionGroups/:option_group_id/products/:product_id/option");
    try {
        api.execute(method, caminho, o);
    } catch (const ApiIFoodException &e) {
        if (!(method == ApiIFoodMethod::POST) || !respostaIFoodComStatus(e, 409)) throw;
        api.execute(ApiIFoodMethod::PATCH, caminho, o);
    }
}

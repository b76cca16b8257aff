#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/produto/i_produto_pizza_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/produto/pizza_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"

class ProdutoPizzaIFoodService : public ApiSincronizacaoIFoodService, public IProdutoPizzaIFoodService {
public:
    ProdutoPizzaIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao, std::shared_ptr<IProdutoService> produtos,
                             std::shared_ptr<ProdGrupoService> grupos, long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), produtos_(std::move(produtos)), grupos_(std::move(grupos)) {}

    void sincronizar(const ProdComplementoDto &borda, const ProdComplementoDto &massa, std::vector<ProdutoDto> &produtos,
                     ProdSubgrupoDto &subgrupo) override;
    std::vector<ProductCategoryItemIFoodContract> getAllProductCategoryItemFromApi();
    void deleteInApi(const QString &idCategoria, const QString &idProduto);
    void limparBase() override;

private:
    std::shared_ptr<IProdutoService> produtos_;
    std::shared_ptr<ProdGrupoService> grupos_;
};

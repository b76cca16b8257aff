#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/categoria/categoria_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/complementos/complemento_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/produto/i_produto_pizza_ifood_service.h"

class ISyncIFoodWorker {
public:
    virtual ~ISyncIFoodWorker() = default;
    virtual void syncCategoria(ProdGrupoDto &grupo) = 0;
    // The product's category first when its group has none yet.
    virtual void syncProduto(ProdutoDto &produto) = 0;
    virtual void syncOption(ProdComplementoDto &complemento) = 0;
    virtual void syncPizza(const ProdComplementoDto &borda, const ProdComplementoDto &massa, std::vector<ProdutoDto> &produtos,
                           ProdSubgrupoDto &subgrupo) = 0;
    // DELETE then POST of the link; a 404 on the DELETE ends it quietly.
    virtual void linkOptionGroupWithProduto(const ProdComplementoDto &complemento, const ProdutoDto &produto) = 0;
    // A 409 on the POST is sent again as a PATCH.
    virtual void linkOptionGroupWithOptionItem(const ProdComplementoDto &complemento, const ProdComplementoItemDto &item,
                                               const ApiIFoodMethod &method = ApiIFoodMethod::POST) = 0;
};

class SyncIFoodWorker : public ApiSincronizacaoIFoodService, public ISyncIFoodWorker {
public:
    SyncIFoodWorker(std::shared_ptr<IConfiguracaoIFoodService> configuracao, std::shared_ptr<ICategoriaIFoodService> categorias,
                    std::shared_ptr<IProdutoIFoodService> produtos, std::shared_ptr<IProdutoPizzaIFoodService> pizzas,
                    std::shared_ptr<IComplementoIFoodService> complementos, long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), categorias_(std::move(categorias)),
          produtos_(std::move(produtos)), pizzas_(std::move(pizzas)), complementos_(std::move(complementos)) {}

    void syncCategoria(ProdGrupoDto &grupo) override { categorias_->sincronizar(grupo); }
    void syncProduto(ProdutoDto &produto) override;
    void syncOption(ProdComplementoDto &complemento) override { complementos_->sincronizar(complemento); }
    void syncPizza(const ProdComplementoDto &borda, const ProdComplementoDto &massa, std::vector<ProdutoDto> &produtos,
                   ProdSubgrupoDto &subgrupo) override;
    void linkOptionGroupWithProduto(const ProdComplementoDto &complemento, const ProdutoDto &produto) override;
    void linkOptionGroupWithOptionItem(const ProdComplementoDto &complemento, const ProdComplementoItemDto &item,
                                       const ApiIFoodMethod &method = ApiIFoodMethod::POST) override;

private:
    std::shared_ptr<ICategoriaIFoodService> categorias_;
    std::shared_ptr<IProdutoIFoodService> produtos_;
    std::shared_ptr<IProdutoPizzaIFoodService> pizzas_;
    std::shared_ptr<IComplementoIFoodService> complementos_;
};

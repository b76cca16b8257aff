#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

// The placement of a product in its category, with its price.
struct ItemIFood {
    Price price;
    static ItemIFood fromItemIFood(const ProdutoDto &produto);
    nlohmann::ordered_json toJson() const;
};

class IItemIFoodService {
public:
    virtual ~IItemIFoodService() = default;
    // POST for a product just created, PATCH otherwise.
    virtual void sincronizar(const QString &idCategoria, const QString &idProduto, const ItemIFood &item, bool criado) = 0;
    // A 404 counts as removed.
    virtual void deleteInApi(const QString &idCategoria, const QString &idProduto) = 0;
};

class ItemIFoodService : public ApiSincronizacaoIFoodService, public IItemIFoodService {
public:
    using ApiSincronizacaoIFoodService::ApiSincronizacaoIFoodService;
    void sincronizar(const QString &idCategoria, const QString &idProduto, const ItemIFood &item, bool criado) override;
    void deleteInApi(const QString &idCategoria, const QString &idProduto) override;

private:
    ApiIFoodOptions opcoes(const QString &idCategoria, const QString &idProduto) const;
};

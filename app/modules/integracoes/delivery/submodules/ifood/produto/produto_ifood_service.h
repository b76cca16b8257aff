#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/item/item_ifood_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"

class IProdutoIFoodService {
public:
    virtual ~IProdutoIFoodService() = default;
    // Publishes, updates or removes the product at iFood and stores its id.
    virtual void sincronizar(ProdutoDto &produto) = 0;
    virtual void deleteInApi(const QString &idProdutoIFood) = 0;
    // Page 1 of the merchant's products: "count" and "elements".
    virtual nlohmann::ordered_json getAllIdsFromApi() = 0;
    virtual void limparBase() = 0;
    virtual void recarregarProdutosParaSincronizacao() = 0;
    virtual void limparIdsPizzaInutilizados() = 0;
};

class ProdutoIFoodService : public ApiSincronizacaoIFoodService, public IProdutoIFoodService {
public:
    // The clearing reads page 1 again after each round of deletions; past
    // this many rounds iFood is not letting go of its products.
    static constexpr int kMaxRodadasLimpeza = 30;

    ProdutoIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao, std::shared_ptr<IProdutoService> produtos,
                        std::shared_ptr<IItemIFoodService> itens, std::shared_ptr<ProdFotoService> fotos,
                        long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), produtos_(std::move(produtos)),
          itens_(std::move(itens)), fotos_(std::move(fotos)) {}

    void sincronizar(ProdutoDto &produto) override;
    void deleteInApi(const QString &idProdutoIFood) override;
    nlohmann::ordered_json getAllIdsFromApi() override;
    void limparBase() override;
    void recarregarProdutosParaSincronizacao() override { produtos_->recarregarProdutosParaSincronizacaoIFood(); }
    void limparIdsPizzaInutilizados() override { produtos_->limparIdsPizzaInutilizados(); }

    static QString mensagemLimiteLimpeza();

private:
    std::shared_ptr<IProdutoService> produtos_;
    std::shared_ptr<IItemIFoodService> itens_;
    std::shared_ptr<ProdFotoService> fotos_;
};

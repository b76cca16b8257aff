#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/catalog/catalog_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/i_sincronizacao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/versao/versao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/sync_ifood_worker.h"
#include "app/modules/produto/repositories/produto_repository_local.h"

#include <functional>

class ISincronizacaoIFoodService {
public:
    virtual ~ISincronizacaoIFoodService() = default;
    // Drains the queue to iFood: groups, pizza subgroups, then products.
    virtual void sincronizar() = 0;
    // Removes the whole menu from iFood, forgets the ids and queues it again.
    virtual void limparBase() = 0;
    virtual int quantidadeItensParaSincronizar() const = 0;
    virtual void save(SincronizacaoIFoodDto &record) = 0;
    virtual bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &record) const = 0;
    virtual void limparIdsPizzaInutilizados() = 0;
};

class SincronizacaoIFoodService : public ISincronizacaoIFoodService {
public:
    // A push starts again after iFood asked for a catalog upgrade or no
    // longer knew the catalog; past this many restarts it gives up.
    static constexpr int kMaxReinicios = 3;

    struct Dependencias {
        std::shared_ptr<ISincronizacaoIFoodRepositoryLocal> fila;
        std::shared_ptr<ISyncIFoodWorker> worker;
        std::shared_ptr<ProdGrupoRepositoryLocal> grupos;
        std::shared_ptr<ProdutoRepositoryLocal> produtos;
        std::shared_ptr<ProdComplementoRepositoryLocal> complementos;
        std::shared_ptr<ProdComplementoItemRepositoryLocal> itensComplemento;
        std::shared_ptr<IProdComposicaoItemRepositoryLocal> composicao;
        std::shared_ptr<IProdutoIFoodService> produtoIFood;
        std::shared_ptr<IProdutoPizzaIFoodService> pizzaIFood;
        std::shared_ptr<ICategoriaIFoodService> categoriaIFood;
        std::shared_ptr<IComplementoIFoodService> complementoIFood;
        std::shared_ptr<IVersaoIFoodService> versao;
        std::shared_ptr<ICatalogIFoodService> catalog;
        std::shared_ptr<IConfiguracaoIFoodService> configuracao;
        // iFood needs a moment after an upgrade; tests pass a stand-in.
        std::function<void(int ms)> esperar;
    };
    explicit SincronizacaoIFoodService(Dependencias d);

    void sincronizar() override;
    void limparBase() override;
    int quantidadeItensParaSincronizar() const override { return d_.fila->count(); }
    void save(SincronizacaoIFoodDto &record) override { d_.fila->save(record); }
    bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &record) const override {
        return d_.fila->podeSalvarSincronizacao(record);
    }
    void limparIdsPizzaInutilizados() override { d_.produtoIFood->limparIdsPizzaInutilizados(); }

    static QString mensagemLimiteReinicios();

private:
    void enviarFila();
    void limparUmaVez();
    void selecionarCatalogo();
    void sincronizarGrupo(const SincronizacaoIFoodDto &row);
    void sincronizarSubgrupo(const SincronizacaoIFoodDto &row);
    void sincronizarProduto(const SincronizacaoIFoodDto &row);

    Dependencias d_;
};

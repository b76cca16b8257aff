#pragma once

#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"
#include "app/modules/estoque/submodules/entrada/stores/entrada_store.h"
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"

#include <memory>

// A product found by the search: shared with the service's list, not copied.
using ProdutoBuscado = std::shared_ptr<const ProdutoDto>;

class IEntradaManualService {
public:
    virtual ~IEntradaManualService() = default;
    // Replaces the searched list with every live product.
    virtual void carregarProdutos() = 0;
    virtual std::vector<ProdutoDto> produtos() const = 0;
    // One product whose barcode is the text, else those whose description
    // holds every word; none for an empty text.
    virtual std::vector<ProdutoBuscado> getProdutosByText(const QString &texto) const = 0;
    // A product registered during the entry, found by the next search.
    virtual void adicionarNovoProduto(const ProdutoDto &produto) = 0;
    // The largest cost and quantity an item's fields take.
    static constexpr double kValorMaximo = 999999999999.0;
    // Refuses a cost or quantity not above zero or above the maximum, and a
    // quantity that the product's stock decimals round to zero; answers the
    // quantity so rounded.
    static double exigirItemEntrada(double precoCusto, const ProdutoDto &produto, double quantidade);
    // Adds the item as `exigirItemEntrada` allows it, with the rounded
    // quantity. The same product may come twice.
    virtual void adicionarItemEntrada(EntradaStore &entrada, double precoCusto, const ProdutoDto &produto,
                                      double quantidade) = 0;
    virtual void removerItemEntrada(EntradaStore &entrada, const EntradaItemStore &item) = 0;
    // The entry with its items, deleted or not.
    virtual std::optional<EntradaDto> getById(const QString &id) const = 0;
    virtual std::vector<EntradaSimpleDto> getEntradasManuais(const std::optional<QDateTime> &dataHoraInicial,
                                                             const std::optional<QDateTime> &dataHoraFinal,
                                                             const std::optional<QString> &idFornecedor) const = 0;
    // Soft-deletes the entry and takes back the stock it had added (cloud
    // first while sync is on). `entrada` receives its deletion time.
    virtual void deleteEntrada(EntradaDto &entrada) = 0;
};

// The manual stock entry's data: one instance per form, with its own list of
// products. It never saves an entry; the finalisation does.
class EntradaManualService : public IEntradaManualService {
public:
    EntradaManualService(std::shared_ptr<IEntradaRepositoryLocal> entradas, std::shared_ptr<ProdutoRepositoryLocal> produtos,
                         std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes,
                         std::shared_ptr<IEntradaSincService> sinc = std::make_shared<EntradaSincServiceAusente>());

    void carregarProdutos() override;
    std::vector<ProdutoDto> produtos() const override;
    std::vector<ProdutoBuscado> getProdutosByText(const QString &texto) const override;
    void adicionarNovoProduto(const ProdutoDto &produto) override;
    void adicionarItemEntrada(EntradaStore &entrada, double precoCusto, const ProdutoDto &produto, double quantidade) override;
    void removerItemEntrada(EntradaStore &entrada, const EntradaItemStore &item) override;
    std::optional<EntradaDto> getById(const QString &id) const override { return entradas_->getById(id, true); }
    std::vector<EntradaSimpleDto> getEntradasManuais(const std::optional<QDateTime> &dataHoraInicial,
                                                     const std::optional<QDateTime> &dataHoraFinal,
                                                     const std::optional<QString> &idFornecedor) const override {
        return entradas_->getEntradasSimple(dataHoraInicial, dataHoraFinal, idFornecedor, EnumTipoEntrada::manual);
    }
    void deleteEntrada(EntradaDto &entrada) override;

    static QString resource() { return QStringLiteral("entrada"); }

private:
    std::shared_ptr<IEntradaRepositoryLocal> entradas_;
    std::shared_ptr<ProdutoRepositoryLocal> produtosRepo_;
    std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes_;
    std::shared_ptr<IEntradaSincService> sinc_;
    // The descriptions are folded once, when the list loads.
    std::vector<ProdutoBuscado> produtos_;
    FilterProdutoByText filtro_;
};

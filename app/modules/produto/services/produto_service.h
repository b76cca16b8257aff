/*
 * Declares the product reads and writes as an abstract interface, together with the class that
 * implements it on top of the shared BaseService. Listing, saving, patching and deleting go
 * straight to inherited methods, while the product-specific queries and updates are declared here.
 * The protected hooks are the points where the inherited write flow is adapted to products and
 * their cloud base. The repository and the cloud service are passed in through the constructor and
 * held as shared pointers.
 */
#pragma once

#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/repositories/base_service.h"

// Reads are const and writes are not, so code holding a const reference to the interface can query
// products but cannot change them.
class IProdutoService {
public:
    // Virtual so that a service owned through an IProdutoService pointer is destroyed together
    // with its derived part.
    virtual ~IProdutoService() = default;
    virtual std::vector<ProdutoDto> getAllProdutos() const = 0;
    // The executor is optional; a caller already inside a transaction can hand over its own, and
    // leaving it out passes null.
    virtual std::vector<ProdutoDto> getByListIds(const QStringList &ids, SqlExecutor *txn = nullptr) const = 0;
    virtual std::vector<ProdutoDto> getByCodigoBarras(const QString &codigoBarras) const = 0;
    virtual bool existsProdutoAtivo(const QString &codigoBarras) const = 0;
    virtual std::vector<ProdutoDto> getApenasProdutosComEstoque() const = 0;
    virtual std::vector<ProdutoDto> getProdutosTipoNormal() const = 0;
    virtual std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const = 0;
    virtual std::vector<ProdutoDto> getProdutosVendidoCatalogo() const = 0;
    virtual std::vector<ProdutoDto> getProdutosExibidosNoMenuDigital() const = 0;
    virtual std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &id) const = 0;
    virtual std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &id) const = 0;
    virtual std::vector<ProdutoDto> getProdutosComNcmInvalido() const = 0;
    // Leaving the argument out passes std::nullopt, which is a different value from an empty list:
    // "no ids given" and "a list of zero ids" can be told apart.
    virtual std::vector<ProdutoDto> getMultissaboresIFood(const std::optional<QStringList> &idsProdutos = std::nullopt) const = 0;

    virtual ProdutoDto saveOrUpdateProduto(ProdutoDto produto) = 0;
    // The local side of a save, on the caller's transaction (sync off only).
    virtual ProdutoDto saveOrUpdateProdutoInTransaction(ProdutoDto produto, Transaction &txn) = 0;
    // A partial change of several products as one PATCH (refused offline);
    // the answered products are then stored.
    virtual void updatePatch(std::vector<Operations> operations) = 0;
    virtual void deleteProduto(ProdutoDto produto) = 0;
    virtual void updateNcm(const std::vector<ProdutoDto> &produtos) = 0;
    virtual void updateCest(const std::vector<ProdutoDto> &produtos) = 0;
    virtual void updateIdIFood(const ProdutoDto &produto) = 0;
    virtual void removerTodosIdIFood() = 0;
    virtual void removerTodosIdPizzaIFood() = 0;
    virtual void recarregarProdutosParaSincronizacaoIFood() = 0;
    virtual void limparIdsPizzaInutilizados() = 0;
};

// The one service through which products are read and written. While cloud
// sync is on (read at every call) each write goes to the central cloud base
// first and the local rows are written from its answer.
class ProdutoService : public BaseService<ProdutoDto, ProdutoRepositoryLocal>, public IProdutoService {
    using Base = BaseService<ProdutoDto, ProdutoRepositoryLocal>;

public:
    // composicao may be left out, in which case the constructor receives a null pointer for it.
    ProdutoService(std::shared_ptr<ProdutoRepositoryLocal> repository, std::shared_ptr<IProdutoSincService> sinc,
                   std::shared_ptr<ProdComposicaoItemRepositoryLocal> composicao = nullptr);

    std::vector<ProdutoDto> getAllProdutos() const override { return getAll(); }
    // Default arguments are chosen from the static type of the call, not from the object. The null
    // here therefore has to match the one in IProdutoService, or the same call would pass
    // different values through the interface and through the class.
    std::vector<ProdutoDto> getByListIds(const QStringList &ids, SqlExecutor *txn = nullptr) const override;
    std::vector<ProdutoDto> getByCodigoBarras(const QString &codigoBarras) const override;
    bool existsProdutoAtivo(const QString &codigoBarras) const override;
    std::vector<ProdutoDto> getApenasProdutosComEstoque() const override;
    std::vector<ProdutoDto> getProdutosTipoNormal() const override;
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override;
    std::vector<ProdutoDto> getProdutosVendidoCatalogo() const override;
    std::vector<ProdutoDto> getProdutosExibidosNoMenuDigital() const override;
    std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &id) const override;
    std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &id) const override;
    std::vector<ProdutoDto> getProdutosComNcmInvalido() const override;
    std::vector<ProdutoDto> getMultissaboresIFood(const std::optional<QStringList> &idsProdutos = std::nullopt) const override;

    // The product is taken by value and moved on, so the caller's own object stays as it was.
    // Whatever the save fills in or changes is visible in the returned product alone.
    ProdutoDto saveOrUpdateProduto(ProdutoDto produto) override { return saveOrUpdate(std::move(produto)); }
    // The transaction comes by reference and stays owned by the caller, unlike in
    // saveOrUpdateProduto, which takes none.
    ProdutoDto saveOrUpdateProdutoInTransaction(ProdutoDto produto, Transaction &txn) override {
        return saveOrUpdateInTransaction(std::move(produto), txn);
    }
    // The Base:: prefix is required: this override has the same name, so an unqualified call would
    // call itself again without end.
    void updatePatch(std::vector<Operations> operations) override { Base::updatePatch(std::move(operations)); }
    void deleteProduto(ProdutoDto produto) override { deleteRecord(std::move(produto)); }
    void updateNcm(const std::vector<ProdutoDto> &produtos) override;
    void updateCest(const std::vector<ProdutoDto> &produtos) override;
    void updateIdIFood(const ProdutoDto &produto) override;
    void removerTodosIdIFood() override;
    void removerTodosIdPizzaIFood() override;
    // Goes directly to the repository, so neither the inherited save flow nor the cloud hooks
    // below take part.
    void recarregarProdutosParaSincronizacaoIFood() override { repository().recarregarProdutosParaSincronizacaoIFood(); }
    // Releases the iFood pizza ids of subgroups whose multi-flavour products
    // are no longer sold on iFood, and of those products and their flavours.
    void limparIdsPizzaInutilizados() override;

protected:
    ProdutoDto onPostBaseCentralizada(ProdutoDto produto) override;
    ProdutoDto onPutBaseCentralizada(ProdutoDto produto) override;
    // IProdutoSincService offers post, put and updatePatch but no delete, so a deletion sent
    // through it has to travel as one of those three.
    ProdutoDto onDeleteBaseCentralizada(ProdutoDto produto) override;
    // Introduced here as a new virtual function, not as an override like the three hooks above. A
    // subclass can replace it, and it returns nothing, although the cloud service's updatePatch
    // answers with a list of products.
    virtual void onPatchBaseCentralizada(const JsonPatchDocument &document);

private:
    // Argument values are passed in a list separate from the SQL text, and the executor is
    // optional in the same way as in getByListIds.
    std::vector<ProdutoDto> where(const QString &sql, const QVariantList &args, SqlExecutor *txn = nullptr) const;
    void updateFiscal(const std::vector<ProdutoDto> &produtos, bool ncm);
    std::shared_ptr<IProdutoSincService> sinc_;
    std::shared_ptr<ProdComposicaoItemRepositoryLocal> composicao_;
};

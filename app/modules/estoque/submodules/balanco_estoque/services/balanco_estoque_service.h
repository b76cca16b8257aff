#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/repositories/balanco_estoque_repository_local.h"
#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_sinc_service.h"
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"
#include "app/shared/repositories/base_service.h"

#include <memory>

// A loaded product: shared with the service's list, not copied.
using ProdutoContavel = std::shared_ptr<const ProdutoDto>;

class IBalancoEstoqueService {
public:
    virtual ~IBalancoEstoqueService() = default;
    // Stores a pending count, or finishes one whose status is `finalizado`:
    // cloud first while sync is on, then the count and one stock adjustment
    // per counted product in one local transaction. Answers what was stored.
    virtual BalancoEstoqueDto saveOrUpdate(BalancoEstoqueDto balanco) = 0;
    // Soft delete of a count and its lines (a finished one is refused).
    virtual void deleteBalanco(const BalancoEstoqueDto &balanco) = 0;
    virtual std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial,
                                                   const std::optional<QDateTime> &dataFinal,
                                                   const std::vector<EnumStatusBalancoEstoque> &status) const = 0;

    // The countable products (normal composition), by description without
    // accents; the lookups below read this list only.
    virtual void carregarProdutos() = 0;
    virtual const std::vector<ProdutoContavel> &produtos() const = 0;
    virtual std::vector<ProdutoContavel> getProdutosByText(const QString &texto) const = 0;
    // Whether / which loaded products with stock other than zero, of the
    // groups given (none: any group), are missing from the live lines.
    virtual bool existeProdutosNaoAdicionados(const QStringList &idsGrupos, const QStringList &idsProdutos) const = 0;
    virtual std::vector<ProdutoContavel> buscarProdutosSemContagem(const QStringList &idsGrupos,
                                                                   const QStringList &idsProdutos) const = 0;
};

// Stock counts. A pending count is stored on this terminal only; finishing
// writes one adjustment per counted product so that its stock on hand becomes
// the counted total, whatever was sold meanwhile.
class BalancoEstoqueService : public BaseService<BalancoEstoqueDto, BalancoEstoqueRepositoryLocal>,
                              public IBalancoEstoqueService {
    using Base = BaseService<BalancoEstoqueDto, BalancoEstoqueRepositoryLocal>;

public:
    BalancoEstoqueService(std::shared_ptr<BalancoEstoqueRepositoryLocal> balancos, std::shared_ptr<IProdutoService> produtos,
                          std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes,
                          std::shared_ptr<IBalancoEstoqueSincService> sinc = std::make_shared<BalancoEstoqueSincServiceAusente>());

    BalancoEstoqueDto saveOrUpdate(BalancoEstoqueDto balanco) override;
    // The local side, on the caller's transaction; `nuvem` is the cloud's
    // answer when the count was finished there first.
    BalancoEstoqueDto saveOrUpdateInTransaction(BalancoEstoqueDto balanco, Transaction &txn,
                                                const std::optional<FinalizacaoBalancoEstoqueNuvem> &nuvem = std::nullopt);
    BalancoEstoqueDto finalizar(BalancoEstoqueDto balanco, Transaction &txn,
                                const std::optional<FinalizacaoBalancoEstoqueNuvem> &nuvem = std::nullopt);
    void deleteBalanco(const BalancoEstoqueDto &balanco) override { deleteRecord(balanco); }
    std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial, const std::optional<QDateTime> &dataFinal,
                                           const std::vector<EnumStatusBalancoEstoque> &status) const override {
        return repository().filtrar(dataInicial, dataFinal, std::nullopt, status);
    }

    void carregarProdutos() override;
    const std::vector<ProdutoContavel> &produtos() const override;
    std::vector<ProdutoContavel> getProdutosByText(const QString &texto) const override;
    bool existeProdutosNaoAdicionados(const QStringList &idsGrupos, const QStringList &idsProdutos) const override;
    std::vector<ProdutoContavel> buscarProdutosSemContagem(const QStringList &idsGrupos,
                                                           const QStringList &idsProdutos) const override;

protected:
    // Counts never take the generic cloud-first path: only finishing talks
    // to the cloud, through its own call.
    bool sincronizaNaNuvem() const override { return false; }

private:
    FinalizacaoBalancoEstoqueNuvem finalizarNaNuvem(const BalancoEstoqueDto &balanco);
    std::vector<ProdAjusteEstoqueDto> criarAjustesEstoque(const BalancoEstoqueDto &balanco, Transaction &txn) const;

    std::shared_ptr<IProdutoService> produtoService_;
    std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes_;
    std::shared_ptr<IBalancoEstoqueSincService> sinc_;
    std::optional<std::vector<ProdutoContavel>> produtos_;
    FilterProdutoByText filtro_;
};

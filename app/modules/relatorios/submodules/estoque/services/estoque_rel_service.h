/*
 * Hands the stock report's product query from its callers to the repository. Callers depend on the
 * interface, and the implementation shares ownership of the repository and passes all three
 * arguments on unchanged. It adds no filter, cache or error handling, so the repository alone
 * decides which products come back, and its exceptions reach the caller.
 */
#pragma once

#include "app/modules/relatorios/submodules/estoque/repositories/estoque_rel_repository_local.h"

#include <memory>

class IEstoqueRelService {
public:
    virtual ~IEstoqueRelService() = default;
    virtual std::vector<ProdutoEstoqueRelDto> getEstoqueProdutos(bool somenteComEstoque, const std::optional<QString> &idGrupo,
                                                                 const std::optional<QString> &idSubgrupo) const = 0;
};

class EstoqueRelService : public IEstoqueRelService {
public:
    explicit EstoqueRelService(std::shared_ptr<IEstoqueRelRepositoryLocal> repository) : repository_(std::move(repository)) {}
    std::vector<ProdutoEstoqueRelDto> getEstoqueProdutos(bool somenteComEstoque, const std::optional<QString> &idGrupo,
                                                         const std::optional<QString> &idSubgrupo) const override {
        return repository_->getEstoqueProdutos(somenteComEstoque, idGrupo, idSubgrupo);
    }

private:
    std::shared_ptr<IEstoqueRelRepositoryLocal> repository_;
};

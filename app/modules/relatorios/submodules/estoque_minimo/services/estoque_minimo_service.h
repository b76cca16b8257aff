#pragma once

#include "app/modules/produto/repositories/produto_repository_local.h"

#include <memory>

// The products under their minimum stock, by the product register's own rule
// (the one the dashboard's alert counts): not deleted, a minimum above zero and
// the stock on hand, absent counted as 0, below it.
class IEstoqueMinimoService {
public:
    virtual ~IEstoqueMinimoService() = default;
    virtual std::vector<ProdutoDto> getProdutosEstoqueMinimo() const = 0;
};

class EstoqueMinimoService : public IEstoqueMinimoService {
public:
    explicit EstoqueMinimoService(std::shared_ptr<IProdutoRepositoryLocal> produtos) : produtos_(std::move(produtos)) {}
    std::vector<ProdutoDto> getProdutosEstoqueMinimo() const override { return produtos_->getByFilters(std::nullopt, true); }

private:
    std::shared_ptr<IProdutoRepositoryLocal> produtos_;
};

/*
 * Passes the stock-count query to the count repository with its period, product and status filters
 * unchanged. The report controller reaches it through the interface and calls it inside its query
 * function. How an absent date or product is treated is settled by the repository, whose
 * exceptions pass straight through.
 */
#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/repositories/balanco_estoque_repository_local.h"

#include <memory>

// The stock counts of a period, by the count's own repository.
class IEstoqueBalancoService {
public:
    virtual ~IEstoqueBalancoService() = default;
    // The statuses are a list, so one call can ask for several. The report passes just
    // `finalizado`, which keeps counts in other states out of its rows and totals.
    virtual std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial,
                                                   const std::optional<QDateTime> &dataFinal,
                                                   const std::optional<ProdutoDto> &produto,
                                                   const std::vector<EnumStatusBalancoEstoque> &status) const = 0;
};

class EstoqueBalancoService : public IEstoqueBalancoService {
public:
    explicit EstoqueBalancoService(std::shared_ptr<IBalancoEstoqueRepositoryLocal> repository)
        : repository_(std::move(repository)) {}
    std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial, const std::optional<QDateTime> &dataFinal,
                                           const std::optional<ProdutoDto> &produto,
                                           const std::vector<EnumStatusBalancoEstoque> &status) const override {
        return repository_->filtrar(dataInicial, dataFinal, produto, status);
    }

private:
    std::shared_ptr<IBalancoEstoqueRepositoryLocal> repository_;
};

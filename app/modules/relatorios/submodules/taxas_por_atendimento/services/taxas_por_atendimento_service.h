/*
 * Puts a service interface between the report controller and the fee repository; the
 * implementation forwards the query unchanged.
 */
#pragma once

#include "app/modules/relatorios/submodules/taxas_por_atendimento/repositories/taxas_por_atendimento_repository_local.h"

#include <memory>

class ITaxasPorAtendimentoService {
public:
    virtual ~ITaxasPorAtendimentoService() = default;
    /* The filter arguments mean the same as in the repository's get: an empty one does not
       restrict the result. */
    virtual std::vector<TaxasPorAtendimentoDto> getTaxasPorAtendimento(const std::optional<QDateTime> &inicio,
                                                                       const std::optional<QDateTime> &fim,
                                                                       const std::optional<TaxaServicoDto> &taxa) const = 0;
};

class TaxasPorAtendimentoService : public ITaxasPorAtendimentoService {
public:
    /* Shares ownership of the repository, which must not be null, since the query dereferences it
       without a test. */
    explicit TaxasPorAtendimentoService(std::shared_ptr<ITaxasPorAtendimentoRepositoryLocal> repository)
        : repository_(std::move(repository)) {}
    std::vector<TaxasPorAtendimentoDto> getTaxasPorAtendimento(const std::optional<QDateTime> &inicio,
                                                               const std::optional<QDateTime> &fim,
                                                               const std::optional<TaxaServicoDto> &taxa) const override {
        /* Runs in the caller's thread and adds no error handling, so a repository exception
           reaches the caller. */
        return repository_->get(inicio, fim, taxa);
    }

private:
    std::shared_ptr<ITaxasPorAtendimentoRepositoryLocal> repository_;
};

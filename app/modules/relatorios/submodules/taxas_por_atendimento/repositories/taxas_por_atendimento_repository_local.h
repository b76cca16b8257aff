/*
 * Declares the query for charged service fees as an interface with its local database
 * implementation, so the service can depend on the interface alone.
 */
#pragma once

#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/modules/relatorios/submodules/taxas_por_atendimento/dtos/taxas_por_atendimento_dto.h"

#include <QDateTime>

#include <optional>
#include <vector>

class ITaxasPorAtendimentoRepositoryLocal {
public:
    virtual ~ITaxasPorAtendimentoRepositoryLocal() = default;
    // An empty optional drops its condition, so three empty ones return the fees of all finished
    // sales that qualify; the time bounds are inclusive.
    virtual std::vector<TaxasPorAtendimentoDto> get(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                    const std::optional<TaxaServicoDto> &taxa) const = 0;
};

// The fees applied on finished, live sales with a service, by finalisation time.
class TaxasPorAtendimentoRepositoryLocal : public ITaxasPorAtendimentoRepositoryLocal {
public:
    std::vector<TaxasPorAtendimentoDto> get(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                            const std::optional<TaxaServicoDto> &taxa) const override;
};

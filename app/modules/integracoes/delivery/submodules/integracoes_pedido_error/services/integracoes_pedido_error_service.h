/*
 * Counts and lists the failed delivery imports by delegating to the terminal's own repository.
 * Callers may give the origins as enum values or as names; names are translated first and then
 * take the enum path, so both forms share one query.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/i_integracoes_pedido_error_service.h"
#include "app/shared/repositories/base_service.h"

// Failed imports stay on this terminal: never written cloud-first.
class IntegracoesPedidoErrorService : public BaseService<IntegracoesPedidoErrorDto, IntegracoesPedidoErrorRepositoryLocal>,
                                      public IIntegracoesPedidoErrorService {
public:
    using BaseService::BaseService;

    int getQtdPedidosComErro(const std::vector<EnumIntegrador> &integradores) const {
        return repository().getQtdPedidosComErro(integradores);
    }
    int getQtdPedidosComErro(const QStringList &integradores) override {
        const auto lista = integradoresPorNome(integradores);
        // Names that are no origin count nothing rather than everything.
        if (lista.empty() && !integradores.isEmpty()) return 0;
        // The list can be empty here when the caller gave no names at all, which the repository
        // takes as every origin.
        return getQtdPedidosComErro(lista);
    }
    std::vector<IntegracoesPedidoErrorDto> getByIntegradores(const std::vector<EnumIntegrador> &integradores) const {
        return repository().getByIntegradores(integradores);
    }

protected:
    // Keeps the inherited save and delete from going to the cloud.
    bool sincronizaNaNuvem() const override { return false; }
};

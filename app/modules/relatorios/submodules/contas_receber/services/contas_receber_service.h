/*
 * Passes the receivables query straight to the repository, so that users of IContasReceberService
 * do not depend on the SQL side; rows and exceptions come back unchanged.
 */
#pragma once

#include "app/modules/relatorios/submodules/contas_receber/repositories/contas_receber_repository_local.h"

#include <memory>

class ContasReceberService : public IContasReceberService {
public:
    explicit ContasReceberService(std::shared_ptr<IContasReceberRepositoryLocal> repository)
        : repository_(std::move(repository)) {}
    std::vector<ContasReceberDto> getContasReceber(const ContasReceberFiltro &filtro) const override {
        return repository_->getContasReceber(filtro);
    }

private:
    std::shared_ptr<IContasReceberRepositoryLocal> repository_;
};

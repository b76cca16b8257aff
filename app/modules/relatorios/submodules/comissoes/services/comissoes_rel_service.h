/*
 * Hands the commissions query unchanged to the repository it holds, behind an interface that
 * callers can depend on; it adds no rule of its own, and an exception from the repository passes
 * through to the caller.
 */
#pragma once

#include "app/modules/relatorios/submodules/comissoes/repositories/comissoes_rel_repository.h"

#include <memory>

class IComissoesRelService {
public:
    virtual ~IComissoesRelService() = default;
    virtual std::vector<ComissaoRelDto> getComissoes(const ConsultaComissoes &c) const = 0;
};

class ComissoesRelService : public IComissoesRelService {
public:
    explicit ComissoesRelService(std::shared_ptr<IComissoesRelRepository> repository) : repository_(std::move(repository)) {}
    std::vector<ComissaoRelDto> getComissoes(const ConsultaComissoes &c) const override { return repository_->getComissoes(c); }

private:
    std::shared_ptr<IComissoesRelRepository> repository_;
};

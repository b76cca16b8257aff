/*
 * Puts a service interface between callers and the settings repository. getResumo forwards
 * directly on the calling thread, so the repository's rule about staying off the UI thread binds
 * callers here too.
 */
#pragma once

#include "app/modules/configuracoes/repositories/configuracoes_repository_local.h"

#include <memory>

class IConfiguracoesService {
public:
    virtual ~IConfiguracoesService() = default;
    virtual ConfiguracoesResumoDto getResumo() const = 0;
};

class ConfiguracoesService : public IConfiguracoesService {
public:
    explicit ConfiguracoesService(std::shared_ptr<IConfiguracoesRepositoryLocal> repository)
        : repository_(std::move(repository)) {}
    ConfiguracoesResumoDto getResumo() const override { return repository_->getResumo(); }

private:
    std::shared_ptr<IConfiguracoesRepositoryLocal> repository_;
};

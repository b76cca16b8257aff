#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/controllers/permissoes_controller.h"
#include "platform/modular/module.h"

// "Restrições de acesso". `aoSalvar` receives each saved record (the
// application state keeps it as the restrictions in force).
class PermissoesModule : public modular::Module {
public:
    explicit PermissoesModule(PermissoesController::AoSalvar aoSalvar = {}) : aoSalvar_(std::move(aoSalvar)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    PermissoesController::AoSalvar aoSalvar_;
};

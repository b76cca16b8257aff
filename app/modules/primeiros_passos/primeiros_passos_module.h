#pragma once

#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "platform/modular/module.h"

// The start of every run, mounted at "/": loads the local state and chooses
// the first screen. `servicos` fills what the module does not bind itself
// (tests give stand-ins).
class PrimeirosPassosModule : public modular::Module {
public:
    explicit PrimeirosPassosModule(PrimeirosPassosController::Servicos servicos = {}) : servicos_(std::move(servicos)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    PrimeirosPassosController::Servicos servicos_;
};

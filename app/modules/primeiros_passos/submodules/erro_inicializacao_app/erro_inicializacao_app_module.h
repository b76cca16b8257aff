#pragma once

#include "platform/modular/module.h"

// The start-up error page; its arguments are "erro" (ErroInicializacao) and "stackTrace".
class ErroInicializacaoAppModule : public modular::Module {
public:
    void binds(modular::Binds &) override {}
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// "/operador": the operator register and its first-run step, and the login.
class OperadorModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The operator login, mounted by the operators' module at "/login".
class LoginModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

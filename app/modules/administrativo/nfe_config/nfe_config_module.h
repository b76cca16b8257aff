#pragma once

#include "platform/modular/module.h"

// "/nfe_config": the fiscal settings ("/") and the first-steps fiscal page
// ("nfe_config_primeiros_passos").
class NfeConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

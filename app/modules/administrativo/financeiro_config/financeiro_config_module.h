#pragma once

#include "platform/modular/module.h"

// "financeiro_config" of the settings: the "Crediário" page ("/").
class FinanceiroConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

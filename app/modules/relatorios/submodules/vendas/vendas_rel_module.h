#pragma once

#include "platform/modular/module.h"

// "/relatorios/vendas": the sales statement, with its own sale service.
class VendasRelModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

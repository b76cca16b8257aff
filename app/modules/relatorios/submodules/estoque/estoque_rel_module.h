/*
 * Declares the bindings and the route that make up the stock report module.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/rel_estoque": the stock report.
class EstoqueRelModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

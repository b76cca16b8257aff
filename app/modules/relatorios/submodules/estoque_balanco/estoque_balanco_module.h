/*
 * Declares the module that binds and routes the stock-count differences report.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/estoque_balanco".
class EstoqueBalancoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

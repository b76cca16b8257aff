/*
 * Declares the bindings and the single route of the commissions report.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/comissoes": the commissions report.
class ComissoesRelModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

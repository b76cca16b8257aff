/*
 * Declares the module that registers the report's objects and its single route.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/contas_receber": the receivables report.
class ContasReceberModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

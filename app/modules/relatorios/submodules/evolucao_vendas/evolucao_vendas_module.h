/*
 * Declares the module that supplies the sales evolution's objects and its route.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/evolucao_vendas".
class EvolucaoVendasModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

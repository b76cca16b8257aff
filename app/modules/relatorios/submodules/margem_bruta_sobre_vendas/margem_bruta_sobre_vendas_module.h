/*
 * Declares the module that binds and routes the gross margin report.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/margem_bruta_sobre_vendas".
class MargemBrutaSobreVendasModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

/*
 * Declares the module that sets up the sales per product report and its route.
 */
#pragma once

#include "platform/modular/module.h"

// "/relatorios/vendas_por_produto".
class VendasPorProdutoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

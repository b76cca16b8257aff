#pragma once

#include "platform/modular/module.h"

// "/relatorios/estoque_minimo", which the dashboard's minimum-stock alert opens too.
class EstoqueMinimoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

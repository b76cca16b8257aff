#pragma once

#include "platform/modular/module.h"

// "/" shows the label-scale settings page.
class ConfigBalancaEtiquetadoraModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

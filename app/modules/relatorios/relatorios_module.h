#pragma once

#include "platform/modular/module.h"

// "/relatorios": the reports menu ("/") and every report as a child module,
// so the menu opens each by its relative name.
class RelatoriosModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// "/relatorios/notas_fiscais": the fiscal notes report.
class NotasFiscaisRelModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

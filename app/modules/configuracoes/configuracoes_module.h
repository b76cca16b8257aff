#pragma once

#include "platform/modular/module.h"

// "/configuracoes": the settings area. For now it holds the registers other
// screens open from it (the city picker opens "cidade/buscar"); the settings
// hub's own pages join it.
class ConfiguracoesModule : public modular::Module {
public:
    void routes(modular::RouteTable &r) override;
};

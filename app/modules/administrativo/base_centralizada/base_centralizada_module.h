#pragma once

#include "platform/modular/module.h"

// The sync settings screen at "/": mounted in the root module and in the
// settings module, both at "base_centralizada".
class BaseCentralizadaModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The two ways goods come in, mounted at "/entrada" by the stock module (the
// manual entries) and by the purchase-invoice module (the entry from an
// invoice); each mount has its own instance.
class EntradaModule : public modular::Module {
public:
    void routes(modular::RouteTable &r) override;
};

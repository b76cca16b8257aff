#pragma once

#include "platform/modular/module.h"

// "/" shows the checkout-scale settings page.
class BalancaCheckoutConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

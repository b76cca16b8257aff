#pragma once

#include "platform/modular/module.h"

// The DF-e query cursor, imported by the purchase-invoice module; no routes.
class DfeConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
};

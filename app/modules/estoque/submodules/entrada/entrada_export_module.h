#pragma once

#include "platform/modular/module.h"

// What other modules import to reach stored stock entries.
class EntradaExportModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
};

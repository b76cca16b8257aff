#pragma once

#include "platform/modular/module.h"

// "/fiscal" of the settings: the tax settings menu ("/") and the tax defaults
// form ("/fiscal_saida").
class FiscalModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

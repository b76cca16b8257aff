#pragma once

#include "platform/modular/module.h"

// "pix_config" of the settings: the PIX key page ("/").
class PixConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

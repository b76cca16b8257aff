#pragma once

#include "platform/modular/module.h"

// The digital-account settings page ("/"), mounted by the online-catalogue
// settings under "conta_digital_config".
class ContaDigitalConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

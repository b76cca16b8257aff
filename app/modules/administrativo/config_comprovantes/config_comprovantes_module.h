#pragma once

#include "platform/modular/module.h"

// The receipt settings page ("/").
class ConfigComprovantesModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

// The receipt settings repository and service for the whole application.
class ConfigComprovantesExportModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
};

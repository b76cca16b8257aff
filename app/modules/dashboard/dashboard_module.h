#pragma once

#include "platform/modular/module.h"

// The home screen after login; for now a page that says who is logged in.
class DashboardModule : public modular::Module {
public:
    void binds(modular::Binds &) override {}
    void routes(modular::RouteTable &r) override;
};

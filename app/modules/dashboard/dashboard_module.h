#pragma once

#include "platform/modular/module.h"

// The home screen after login, at "/dashboard/".
class DashboardModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

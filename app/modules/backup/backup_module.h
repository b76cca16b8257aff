#pragma once

#include "platform/modular/module.h"

// "backup": the backup screen, mounted by the settings hub and by the
// start-up error page.
class BackupModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

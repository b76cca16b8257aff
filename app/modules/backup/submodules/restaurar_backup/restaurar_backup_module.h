#pragma once

#include "platform/modular/module.h"

// "restaurar_backup": the restore screen, mounted by the root and by the
// start-up error page.
class RestaurarBackupModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

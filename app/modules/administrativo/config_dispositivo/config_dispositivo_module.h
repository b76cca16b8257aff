#pragma once

#include "platform/modular/module.h"

// "configuracao_dispositivo": this terminal's own settings. The repository
// and the service are exported for the modules that import this one.
class ConfigDispositivoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The printer settings page ("/"), mounted at "/configuracoes/impressora_config".
class ImpressoraConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

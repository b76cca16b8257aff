#pragma once

#include "platform/modular/module.h"

// "/configuracoes": the settings hub ("/") and every settings screen as a child
// module, so the menu opens each by its relative name.
class ConfiguracoesModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

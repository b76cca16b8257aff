#pragma once

#include "platform/modular/module.h"

namespace modular {
class Binds;
}

// The iFood settings, mounted by the settings module at "configuracao_ifood":
// the settings screen ("/") and the iFood menu screen ("/cardapio_ifood"),
// with every service they need; each iFood service has a client of its own,
// all reading the one stored token pair.
class ConfiguracaoIFoodModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

// The menu push (ISincronizacaoIFoodService) and the iFood services it
// takes, over the tables and product services the injector answers.
void bindSincronizacaoIFood(modular::Binds &b);

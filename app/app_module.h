#pragma once

#include "platform/modular/module.h"

class SincServicesList;
namespace modular {
class Injector;
}

// The root module: the application's shared bindings and its route table.
// Feature modules are mounted under one top-level path each ("/pdv",
// "/produto", ...) as they come into being.
class AppModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
    std::vector<std::shared_ptr<modular::Module>> imports() override;

    // Puts each existing per-entity sync service at its place in the list.
    static void registrarSincServices(SincServicesList &lista, modular::Injector &i);

    // The test route that shows the error zone at work (ZANTREL_TEST_ROUTES=1).
    static constexpr const char *kTestErrorRoute = "/teste/erro";
    static bool testRoutesEnabled();
};

#pragma once

#include "platform/modular/module.h"

// The root module: the application's shared bindings and its route table.
class AppModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

    // The test route that shows the error zone at work (ZANTREL_TEST_ROUTES=1).
    static constexpr const char *kTestErrorRoute = "/teste/erro";
    static bool testRoutesEnabled();
};

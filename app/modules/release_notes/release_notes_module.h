#pragma once

#include "platform/modular/module.h"

// The version history, mounted by the settings module at "release_notes".
class ReleaseNotesModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The fiscal menu at "/paf": its page and the bindings of its dialogs.
class PAFModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

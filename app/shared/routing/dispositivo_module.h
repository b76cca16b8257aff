#pragma once

#include "platform/modular/module.h"

// "dispositivo": the search page of the company's devices ("buscar", also
// its main page). A tapped device closes the page with its record.
class DispositivoModule : public modular::Module {
public:
    void routes(modular::RouteTable &r) override;
};

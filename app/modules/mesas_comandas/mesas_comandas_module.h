#pragma once

#include "platform/modular/module.h"

// The tables board, mounted by the root at "/mesas_comandas". Route "/" is the
// board, "/finalizar_comandas" the finalising screen; each visit of the board
// gets a fresh controller, released when the page closes.
class MesasComandasModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

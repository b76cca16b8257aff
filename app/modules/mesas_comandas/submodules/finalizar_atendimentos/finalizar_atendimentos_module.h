#pragma once

#include "platform/modular/module.h"

// The finalising screen, mounted by the board module at "/finalizar_comandas".
// The sale and board services resolve from the board module around it.
class FinalizarAtendimentosModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

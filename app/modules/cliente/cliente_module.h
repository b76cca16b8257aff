#pragma once

#include "platform/modular/module.h"

// The customer register, mounted at "/cliente": the list ("/"), the same list
// as a picker ("buscar", answers the chosen ClienteDto) and the form
// ("adicionar", "atualizar" with the ClienteDto to edit).
class ClienteModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

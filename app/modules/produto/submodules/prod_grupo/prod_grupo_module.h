#pragma once

#include "platform/modular/module.h"

// The group register, mounted at "/prod_grupo": the list ("/"), the list as a
// picker ("buscar"), the form ("adicionar", "atualizar" with the group).
class ProdGrupoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

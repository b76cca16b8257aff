#pragma once

#include "platform/modular/module.h"

// The unit register, mounted at "/prod_unidade": the list ("/"), the list as
// a picker ("buscar"), the form ("adicionar", "atualizar" with the unit).
class ProdUnidadeModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The product register, mounted at "/produto": the list ("/"), the list as a
// one-product picker ("buscar"), the multi-product picker ("selecionar"), the
// subgroup picker of a group ("buscar_subgrupo") and the registration form
// ("adicionar", "atualizar" with the record under "produto").
class ProdutoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

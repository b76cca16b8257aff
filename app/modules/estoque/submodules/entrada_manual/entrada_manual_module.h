#pragma once

#include "platform/modular/module.h"

// The manual stock entries: the list ("/"), the form for a new entry
// ("adicionar") or a stored one ("atualizar" with its id), the subgroup list
// of the quick registration ("buscar_subgrupo") and the cost review.
class EntradaManualModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

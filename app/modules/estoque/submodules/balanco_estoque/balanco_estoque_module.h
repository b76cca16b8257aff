#pragma once

#include "platform/modular/module.h"

// The stock count: the list ("/"), the entry of a new count ("adicionar") or
// of a stored one ("atualizar", its store as the argument), the group picker
// ("selecionar"), the difference ("balanco_estoque_quebra_estoque") and the
// uncounted products ("balanco_estoque_sem_contagem_estoque").
class BalancoEstoqueModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

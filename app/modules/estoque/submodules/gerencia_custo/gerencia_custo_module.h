#pragma once

#include "platform/modular/module.h"

// The cost review, mounted at "/gerencia_custo" by the modules that finish an
// entry; its page takes {"entrada": EntradaStorePtr} and closes with the
// EstoqueFinalizacaoEntradaDto written, or nothing.
class GerenciaCustoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
    std::vector<std::shared_ptr<modular::Module>> imports() override;
};

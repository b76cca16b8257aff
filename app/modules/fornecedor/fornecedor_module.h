#pragma once

#include "platform/modular/module.h"

// What other modules import to reach suppliers and cities: the supplier and
// city services and repositories, offered as exported bindings.
class FornecedorExportModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
};

// The supplier register, the module "fornecedor" of the settings module: the
// list ("/"), the list as a picker ("buscar", answers a FornecedorDto) and the
// form ("adicionar", "atualizar" with the FornecedorDto).
class FornecedorModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
    std::vector<std::shared_ptr<modular::Module>> imports() override;
};

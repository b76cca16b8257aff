#pragma once

#include "platform/modular/module.h"

#include <functional>

// The city register, the module "cidade" of the settings module: the list
// ("/"), the list as a picker ("buscar", answers a CidadeDto) and the form
// ("adicionar", "atualizar" with the CidadeDto).
class CidadeModule : public modular::Module {
public:
    // Whether the logged operator may add cities (administrator, or nobody logged).
    explicit CidadeModule(std::function<bool()> operadorAdmin = {}) : operadorAdmin_(std::move(operadorAdmin)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    std::function<bool()> operadorAdmin_;
};

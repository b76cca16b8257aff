#pragma once

#include "platform/modular/module.h"

#include <functional>

// The service-fee register: list ("/", "buscar" to pick a fee), "adicionar"
// and "atualizar" (the fee as the route argument).
class ConfigTaxaServicoModule : public modular::Module {
public:
    // Whether the logged operator may administer (the list's add button).
    explicit ConfigTaxaServicoModule(std::function<bool()> operadorAdmin = {}) : operadorAdmin_(std::move(operadorAdmin)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    std::function<bool()> operadorAdmin_;
};

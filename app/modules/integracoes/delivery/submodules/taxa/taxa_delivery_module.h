#pragma once

#include "platform/modular/module.h"

#include <functional>

// The delivery fee register, mounted by the settings module at
// "taxa_delivery": the list ("/"), the list as the counter's picker
// ("buscar", answers a TaxaDeliveryDto), and the form ("atualizar" with the
// TaxaDeliveryDto, "adicionar").
class TaxaDeliveryModule : public modular::Module {
public:
    // Whether the logged operator may add fees (administrator, or nobody logged).
    explicit TaxaDeliveryModule(std::function<bool()> operadorAdmin = {}) : operadorAdmin_(std::move(operadorAdmin)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    std::function<bool()> operadorAdmin_;
};

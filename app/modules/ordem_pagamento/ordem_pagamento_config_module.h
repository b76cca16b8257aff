#pragma once

#include "platform/modular/module.h"

// "ordem_pagamento_config" of the settings: the POS apps linked for payment orders.
class OrdemPagamentoConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

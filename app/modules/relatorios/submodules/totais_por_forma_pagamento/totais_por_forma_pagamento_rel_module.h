#pragma once

#include "platform/modular/module.h"

// "/relatorios/totais_por_forma_pagamento": the totals by payment method and,
// below it, the operations of one payment form.
class TotaisPorFormaPagamentoRelModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

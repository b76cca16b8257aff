#pragma once

#include "platform/modular/module.h"

// The receipt screen, mounted at "/recebimento_pagamento". Its route takes
// the live sale as std::optional<VendaDto> and answers the chosen receipts as
// QList<std::shared_ptr<RecebimentoPagamentoStore>> (nothing when left).
class RecebimentoPagamentoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#pragma once

#include "platform/modular/module.h"

// The stock area at "/estoque": the menu ("/"), the manual entries under
// "/entrada", the purchase invoices ("/nota_fiscal_compra") and the stock
// count ("/balanco_estoque").
class EstoqueModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

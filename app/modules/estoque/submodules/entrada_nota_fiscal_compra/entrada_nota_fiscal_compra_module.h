#pragma once

#include "platform/modular/module.h"

// The entry from a purchase invoice: the items page ("/", the invoice id as
// its argument), the subgroup list of the linking form ("buscar_subgrupo")
// and the cost review ("/gerencia_custo"). The product store and the unit and
// group services come from the root; the invoices and stored entries from the
// invoices' export module.
class EntradaNotaFiscalCompraModule : public modular::Module {
public:
    std::vector<std::shared_ptr<modular::Module>> imports() override;
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

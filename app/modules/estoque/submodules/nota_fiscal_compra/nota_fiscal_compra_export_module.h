#pragma once

#include "platform/modular/module.h"

// What other modules import to reach purchase invoices: their repository,
// their cloud service and their service (the entries' export comes along).
class NotaFiscalCompraExportModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    std::vector<std::shared_ptr<modular::Module>> imports() override;
};

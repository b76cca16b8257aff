#pragma once

#include "platform/modular/module.h"

#include <QString>

#include <functional>
#include <optional>

// The purchase invoices at "/estoque/nota_fiscal_compra": the list ("/") and,
// under "/entrada", the entry made from an invoice.
class NotaFiscalCompraModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
    std::vector<std::shared_ptr<modular::Module>> imports() override;

    // The XML file picker answers this path instead (tests; none: the dialog).
    static void setEscolherArquivoXmlForTesting(std::function<std::optional<QString>()> escolher);
};

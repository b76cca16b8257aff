#pragma once

#include "platform/modular/module.h"

// The till screens, mounted by the counter's module under "fechamento_caixa":
// "/" the device choice, "totais_caixa" and "totais_caixa_dispositivos" the
// till screen, "conferencia_fechamento_caixa" the check of one payment kind.
//
// The neighbours' services (company record, receipts, printer and receipt
// settings, opening dialog, report export, device register) come from the
// modules that own them; the sale storage, once bound as an
// IFechamentoCaixaOperacao, joins the till's operation sources.
class FechamentoCaixaModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

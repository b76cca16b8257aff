#pragma once

#include "platform/modular/module.h"

// "/fiscal_saida" of the tax settings: the tax defaults form ("/").
class ConfiguracaoFiscalSaidaModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

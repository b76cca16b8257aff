#pragma once

#include "platform/modular/module.h"

// "ncm_produtos_invalidos" of the settings: "Verificação de NCM" ("/").
class NcmProdutosInvalidosModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

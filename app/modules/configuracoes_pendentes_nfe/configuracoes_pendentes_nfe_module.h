/*
 * Declares the module that binds the checklist's service and controller and routes its page.
 */
#pragma once

#include "platform/modular/module.h"

// "/configuracoes_pendentes_nfe": the NFC-e settings checklist ("/").
class ConfiguracoesPendentesNFeModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

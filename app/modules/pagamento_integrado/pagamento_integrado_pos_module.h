#pragma once

#include "platform/modular/module.h"

// "pagamento_integrado_config" of the settings: the POS apps linked to this device.
class PagamentoIntegradoPOSModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

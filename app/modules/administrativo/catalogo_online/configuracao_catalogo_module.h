#pragma once

#include "platform/modular/module.h"

// The online catalogue and digital menu settings, mounted by the settings
// module at "catalogo_online_menu_digital": the two pages with their switch
// ("catalogo_online", "menu_digital") and the digital-account settings the
// PIX page opens ("conta_digital_config").
class ConfiguracaoCatalogoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

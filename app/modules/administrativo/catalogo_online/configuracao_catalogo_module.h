#pragma once

#include "platform/modular/module.h"

// The online catalogue and digital menu settings, mounted by the settings
// module at "catalogo_online_menu_digital": the two pages with their switch
// ("catalogo_online", "menu_digital"), the pages they open with their store
// (identification, opening hours, payment methods, delivery and order
// options) and the digital-account settings ("conta_digital_config", also
// opened by the PIX page).
class ConfiguracaoCatalogoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

#include "app/modules/administrativo/catalogo_online/configuracao_catalogo_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/config_conta_digital/conta_digital_config_module.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void ConfiguracaoCatalogoModule::binds(modular::Binds &b) {
    // The settings service is the root's: its save starts and stops the run's order poller.
    b.lazySingleton<CatalogoOnlineController>([](modular::Injector &i) {
        return std::make_shared<CatalogoOnlineController>(i.get<IConfiguracaoCatalogoService>(), i.tryGet<AppController>());
    });
    b.lazySingleton<MenuDigitalController>([](modular::Injector &i) {
        return std::make_shared<MenuDigitalController>(i.get<IConfiguracaoCatalogoService>(), i.tryGet<AppController>());
    });
}

void ConfiguracaoCatalogoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/catalogo_online"), [](const modular::RouteArgs &) {
        return paginaComControlador<CatalogoOnlineController>([](auto c) { return new CatalogoOnlinePage(std::move(c)); });
    });
    r.child(QStringLiteral("/menu_digital"), [](const modular::RouteArgs &) {
        return paginaComControlador<MenuDigitalController>([](auto c) { return new MenuDigitalPage(std::move(c)); });
    });
    r.module(QStringLiteral("/conta_digital_config"), std::make_shared<ContaDigitalConfigModule>());
}

/*
 * Wires the sync settings screen: binds registers how the controller is built from its services,
 * and routes maps the root path to a page that receives that controller.
 */
#include "app/modules/administrativo/base_centralizada/base_centralizada_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void BaseCentralizadaModule::binds(modular::Binds &b) {
    b.lazySingleton<BaseCentralizadaController>([](modular::Injector &i) {
        BaseCentralizadaController::Dependencias d;
        d.service = i.get<IBaseCentralizadaService>();
        d.dispositivos = i.get<IDispositivoClienteService>();
        d.app = i.get<AppController>();
        // Catalogue and backup are looked up with tryGet and so treated as optional, unlike the
        // three dependencies above.
        d.catalogo = i.tryGet<IConfiguracaoCatalogoService>();
        d.backup = i.tryGet<IBackupController>();
        return std::make_shared<BaseCentralizadaController>(std::move(d));
    });
}

void BaseCentralizadaModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<BaseCentralizadaController>(
            [](auto c) { return new BaseCentralizadaPage(std::move(c)); });
    });
}

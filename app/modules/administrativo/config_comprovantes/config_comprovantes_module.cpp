/*
 * Registers the receipt settings with the dependency container in two parts: one module binds the
 * repository and service as shared singletons, the other builds the page's controller from that
 * service and maps the page to its route.
 */
#include "app/modules/administrativo/config_comprovantes/config_comprovantes_module.h"

#include "app/modules/administrativo/config_comprovantes/pages/config_comprovantes_page.h"
#include "app/modules/administrativo/config_comprovantes/services/config_comprovantes_service.h"
#include "app/shared/routing/pagina_com_controlador.h"

void ConfigComprovantesExportModule::binds(modular::Binds &b) {
    b.lazySingleton<ConfigComprovantesRepositoryLocal, IConfigComprovantesRepositoryLocal>().exported();
    b.lazySingleton<ConfigComprovantesService, IConfigComprovantesService>([](modular::Injector &i) {
         // Asks for the concrete repository class, so the binding above must keep naming it beside
         // the interface.
         return std::make_shared<ConfigComprovantesService>(i.get<ConfigComprovantesRepositoryLocal>());
     }).exported();
}

void ConfigComprovantesModule::binds(modular::Binds &b) {
    // Each controller built here starts with a new store, so unsaved edits are not carried from
    // one to another.
    b.factory<ConfigComprovantesController>([](modular::Injector &i) {
        return std::make_shared<ConfigComprovantesController>(i.get<IConfigComprovantesService>(),
                                                              ConfigComprovantesFactory::newStore());
    });
}

void ConfigComprovantesModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfigComprovantesController>(
            [](auto c) { return new ConfigComprovantesPage(std::move(c)); });
    });
}

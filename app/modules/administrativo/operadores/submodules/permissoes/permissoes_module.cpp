/*
 * Wires the restrictions page: a shared repository and service, and a controller made anew for
 * each request. Opening the route asks for a controller and gives it to the page, so edits left
 * unsaved in one visit do not show up in the next.
 */
#include "app/modules/administrativo/operadores/submodules/permissoes/permissoes_module.h"

#include "app/modules/administrativo/operadores/submodules/permissoes/pages/permissoes_page.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/permissoes_service.h"
#include "platform/modular/modular.h"

void PermissoesModule::binds(modular::Binds &b) {
    b.lazySingleton<PermissoesRepositoryLocal, IPermissoesRepositoryLocal>();
    b.lazySingleton<PermissoesService, IPermissoesService>([](modular::Injector &i) {
        // The cloud resource is bound by the sync layer when it is present.
        return std::make_shared<PermissoesService>(i.get<PermissoesRepositoryLocal>(), i.tryGet<IPermissoesSincService>());
    });
    // The callback is copied into the factory, so making a controller later does not depend on the
    // module object.
    b.factory<PermissoesController>([aoSalvar = aoSalvar_](modular::Injector &i) {
        return std::make_shared<PermissoesController>(i.get<IPermissoesService>(), aoSalvar);
    });
}

void PermissoesModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        return new PermissoesPage(modular::Modular::get<PermissoesController>());
    });
}

/*
 * Wires the sales evolution together: the repository feeds the service, the service feeds the
 * controller, and the route builds the page around that controller.
 */
#include "app/modules/relatorios/submodules/evolucao_vendas/evolucao_vendas_module.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/evolucao_vendas_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void EvolucaoVendasModule::binds(modular::Binds &b) {
    b.lazySingleton<VendaRepositoryLocal>([](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    // Registered under the interface too, which is the type the controller's factory asks for.
    b.lazySingleton<EvolucaoVendasService, IEvolucaoVendasService>(
        [](modular::Injector &i) { return std::make_shared<EvolucaoVendasService>(i.get<VendaRepositoryLocal>()); });
    b.lazySingleton<EvolucaoVendasController>(
        [](modular::Injector &i) { return std::make_shared<EvolucaoVendasController>(i.get<IEvolucaoVendasService>()); });
}

void EvolucaoVendasModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        // The page's other three services are not bound in this module; they are looked up through
        // Modular when the page is built.
        return paginaComControlador<EvolucaoVendasController>([](std::shared_ptr<EvolucaoVendasController> c) {
            return new EvolucaoVendasPage(std::move(c), modular::Modular::get<ProdGrupoService>(),
                                          modular::Modular::tryGet<AppController>(),
                                          modular::Modular::tryGet<IDispositivoClienteService>());
        });
    });
}

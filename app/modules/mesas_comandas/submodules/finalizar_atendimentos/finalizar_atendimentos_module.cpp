/*
 * Wires the finalising screen: the repository feeds the service, the service feeds the controller,
 * and the route hands the controller to the page. Repository and service are shared once built,
 * while the list of choices lives in the controller and so lasts for one visit.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/finalizar_atendimentos_module.h"

#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/pages/finalizar_atendimentos_page.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "platform/modular/modular.h"

void FinalizarAtendimentosModule::binds(modular::Binds &b) {
    b.lazySingleton<FinalizarAtendimentosRepository, IFinalizarAtendimentosRepository>();
    b.lazySingleton<FinalizarAtendimentosService, IFinalizarAtendimentosService>([](modular::Injector &i) {
        return std::make_shared<FinalizarAtendimentosService>(i.get<IFinalizarAtendimentosRepository>(), i.get<IVendaService>(),
                                                              i.get<IMesaComandaService>());
    });
    // One controller per visit: nothing is chosen when the screen opens.
    b.factory<FinalizarAtendimentosController>([](modular::Injector &i) {
        return std::make_shared<FinalizarAtendimentosController>(i.get<IFinalizarAtendimentosService>());
    });
}

void FinalizarAtendimentosModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        // The page has to pass this instance on to its parts, since another get would return a
        // different controller with an empty list.
        return new FinalizarAtendimentosPage(modular::Modular::get<FinalizarAtendimentosController>());
    });
}

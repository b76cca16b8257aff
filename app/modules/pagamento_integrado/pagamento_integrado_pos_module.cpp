/*
 * Wires the linked-POS feature into the app: the bindings describe how repository, services and
 * controller are built, and the route builds the page from them. Services are shared singletons,
 * while controllers come from a factory. The page receives a function rather than a hub, so a hub
 * is created only when a link is started.
 */
#include "app/modules/pagamento_integrado/pagamento_integrado_pos_module.h"

#include "app/app_controller.h"
#include "app/modules/pagamento_integrado/pages/pagamento_integrado_pos_page.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_config_service.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_pos_service.h"
#include "platform/modular/modular.h"

void PagamentoIntegradoPOSModule::binds(modular::Binds &b) {
    b.lazySingleton<PagamentoIntegradoConfigRepositoryLocal, IPagamentoIntegradoConfigRepositoryLocal>();
    // No factory is given here, so construction relies on the service's default repository
    // argument.
    b.lazySingleton<PagamentoIntegradoPOSService, IPagamentoIntegradoPOSService>();
    b.lazySingleton<PagamentoIntegradoConfigService, IPagamentoIntegradoConfigService>([](modular::Injector &i) {
        return std::make_shared<PagamentoIntegradoConfigService>(i.get<PagamentoIntegradoConfigRepositoryLocal>(),
                                                                 i.get<IDispositivoClienteService>());
    });
    // The state is read anew on each call of the lambda, so the controller sees cloud-sync changes
    // made after it was created.
    b.factory<PagamentoIntegradoPOSController>([](modular::Injector &i) {
        auto app = i.get<AppController>();
        return std::make_shared<PagamentoIntegradoPOSController>(
            i.get<IPagamentoIntegradoPOSService>(), i.get<IPagamentoIntegradoConfigService>(),
            [app] { return PagamentoHubContextoApp(app).baseCentralizada(); });
    });
}

void PagamentoIntegradoPOSModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        auto app = modular::Modular::get<AppController>();
        auto config = modular::Modular::get<IPagamentoIntegradoConfigService>();
        return new PagamentoIntegradoPOSPage(modular::Modular::get<PagamentoIntegradoPOSController>(), [app, config] {
            return PagamentoHub::novo(std::make_shared<PagamentoHubContextoApp>(app), config);
        });
    });
}

/*
 * Wires the settings page together: repository, service and controller are bound for injection,
 * and the route "/" builds the page around a controller.
 */
#include "app/modules/administrativo/financeiro_config/financeiro_config_module.h"

#include "app/modules/administrativo/financeiro_config/financeiro_config_controller.h"
#include "app/modules/administrativo/financeiro_config/pages/financeiro_config_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void FinanceiroConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<FinanceiroConfigRepositoryLocal, IFinanceiroConfigRepositoryLocal>();
    // Bound to its interface, which is the type the controller asks for below, so the controller
    // does not depend on the repository.
    b.lazySingleton<FinanceiroConfigService, IFinanceiroConfigService>([](modular::Injector &i) {
        // The sync service is the cloud layer's; without it cloud-first writes are refused.
        return std::make_shared<FinanceiroConfigService>(i.get<FinanceiroConfigRepositoryLocal>(),
                                                         i.tryGet<ICadastroSincService<FinanceiroConfigDto>>());
    });
    // A factory rather than a singleton, since the controller holds the row being edited and that
    // state belongs to one opening of the page.
    b.factory<FinanceiroConfigController>(
        [](modular::Injector &i) { return std::make_shared<FinanceiroConfigController>(i.get<IFinanceiroConfigService>()); });
}

void FinanceiroConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<FinanceiroConfigController>(
            [](auto c) { return new FinanceiroConfigPage(std::move(c)); });
    });
}

/*
 * Wires the printer settings feature together: the repository feeds the settings service, and both
 * services feed the controller that the page receives. The route builds the page through a helper
 * that supplies its controller.
 */
#include "app/modules/administrativo/impressora_config/impressora_config_module.h"

#include "app/modules/administrativo/impressora_config/pages/impressora_config_page.h"
#include "app/modules/administrativo/impressora_config/services/impressao_teste_service.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/shared/routing/pagina_com_controlador.h"

void ImpressoraConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<ImpressoraConfigRepositoryLocal, IImpressoraConfigRepositoryLocal>();
    b.lazySingleton<ImpressoraConfigService, IImpressoraConfigService>([](modular::Injector &i) {
        return std::make_shared<ImpressoraConfigService>(i.get<ImpressoraConfigRepositoryLocal>());
    });
    b.lazySingleton<ImpressaoTesteService, IImpressaoTesteService>(&ImpressaoTesteService::doModulo);
    // A factory, not a singleton: the lambda makes a new controller with each run, so form state
    // and the device list do not carry over between page openings. Both services are shared.
    b.factory<ImpressoraConfigController>([](modular::Injector &i) {
        return std::make_shared<ImpressoraConfigController>(i.get<IImpressoraConfigService>(), i.get<IImpressaoTesteService>());
    });
}

void ImpressoraConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ImpressoraConfigController>(
            [](auto c) { return new ImpressoraConfigPage(std::move(c)); });
    });
}

/*
 * Wires the checklist: the service over three settings services, the controller over that service,
 * and the page over the controller. The controller is requested by interface, so the service can
 * be replaced without touching it.
 */
#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_module.h"

#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void ConfiguracoesPendentesNFeModule::binds(modular::Binds &b) {
    // The company, tax-defaults and fiscal settings services are the root's.
    b.lazySingleton<ConfiguracoesPendentesNFeService, IConfiguracoesPendentesNFeService>([](modular::Injector &i) {
        // Looked up with tryGet because the checklist service accepts null for each of the three
        // and then reports the items that depend on it as pending.
        return std::make_shared<ConfiguracoesPendentesNFeService>(
            i.tryGet<IDadosEmpresaService>(), i.tryGet<IConfiguracaoFiscalService>(), i.tryGet<INfeConfigService>());
    });
    b.factory<ConfiguracoesPendentesNFeController>([](modular::Injector &i) {
        return std::make_shared<ConfiguracoesPendentesNFeController>(i.get<IConfiguracoesPendentesNFeService>());
    });
}

void ConfiguracoesPendentesNFeModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfiguracoesPendentesNFeController>(
            [](auto c) { return new ConfiguracoesPendentesNFePage(std::move(c)); });
    });
}

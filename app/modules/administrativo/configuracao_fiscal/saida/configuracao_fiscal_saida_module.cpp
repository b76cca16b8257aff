/*
 * Wires the form's chain of local repository, service, controller and page. Repository and service
 * are lazy singletons shared between visits, while the controller comes from a factory, so each
 * request gets fresh form state.
 */
#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_module.h"

#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_page.h"
#include "app/modules/administrativo/fiscal/services/configuracao_fiscal_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void ConfiguracaoFiscalSaidaModule::binds(modular::Binds &b) {
    // Names both the concrete class and its interface; the service's factory below asks for the
    // concrete one.
    b.lazySingleton<ConfiguracaoFiscalRepositoryLocal, IConfiguracaoFiscalRepositoryLocal>();
    b.lazySingleton<ConfiguracaoFiscalService, IConfiguracaoFiscalService>([](modular::Injector &i) {
        // The sync service is the cloud layer's; without it cloud-first writes are refused.
        return std::make_shared<ConfiguracaoFiscalService>(i.get<ConfiguracaoFiscalRepositoryLocal>(),
                                                           i.tryGet<ICadastroSincService<ConfiguracaoFiscalDto>>());
    });
    b.factory<ConfiguracaoFiscalSaidaController>([](modular::Injector &i) {
        // Asks for the interface, so the service binding above can change its class without
        // touching the controller.
        return std::make_shared<ConfiguracaoFiscalSaidaController>(i.get<IConfiguracaoFiscalService>());
    });
}

void ConfiguracaoFiscalSaidaModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfiguracaoFiscalSaidaController>(
            [](auto c) { return new ConfiguracaoFiscalSaidaPage(std::move(c)); });
    });
}

/*
 * Wires up the digital-account settings page: binds registers the repositories, services and
 * controller, and routes answers "/" with a page built around that controller. Required
 * collaborators are fetched with get and optional ones with tryGet, so a service may be handed a
 * null pointer. The route's arguments travel on to the page, which loads the controller from them.
 */
#include "app/modules/administrativo/config_conta_digital/conta_digital_config_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_conta_digital/pages/conta_digital_config_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

namespace {
std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo(modular::Injector &i) {
    return i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>();
}
}  // namespace

void ContaDigitalConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<ContaDigitalConfigRepositoryLocal, IContaDigitalConfigRepository>();
    b.lazySingleton<ContaDigitalConfigService, IContaDigitalConfigService>([](modular::Injector &i) {
        // ContaDigitalConfigService tests the company-data and catalogue pointers before using
        // them, so either may be null. The Api parameter is left at its default, which makes the
        // service send its two requests through ContaDigitalApi.
        return std::make_shared<ContaDigitalConfigService>(i.get<ContaDigitalConfigRepositoryLocal>(),
                                                           i.tryGet<IDadosEmpresaService>(), catalogo(i),
                                                           i.tryGet<IContaDigitalConfigSincService>());
    });
    b.lazySingleton<PixConfigRepositoryLocal, IPixConfigRepositoryLocal>();
    b.lazySingleton<PixConfigService, IPixConfigService>([](modular::Injector &i) {
        return std::make_shared<PixConfigService>(i.get<PixConfigRepositoryLocal>(), i.tryGet<ICadastroSincService<PixConfigDto>>(),
                                                  catalogo(i));
    });
    b.factory<ContaDigitalConfigController>([](modular::Injector &i) {
        return std::make_shared<ContaDigitalConfigController>(i.get<IContaDigitalConfigService>(), i.get<IPixConfigService>(),
                                                              *i.get<AppController>());
    });
}

void ContaDigitalConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        // Opening the route without data gives default-made args instead of an error; the page
        // calls carregar only when both contaDigital and pixConfig are set.
        const auto args = modular::routeData<ContaDigitalConfigArgs>(a.data).value_or(ContaDigitalConfigArgs{});
        return paginaComControlador<ContaDigitalConfigController>(
            [args](auto c) { return new ContaDigitalConfigPage(std::move(c), args); });
    });
}

/*
 * Registers what the PIX settings page needs and the page's route. Repositories and services are
 * lazy singletons, shared by those who ask for them, while the controller comes from a factory.
 * The digital-account service is bound here too, because the controller reads its settings to
 * decide on the catalogue switch.
 */
#include "app/modules/administrativo/pix_config/pix_config_module.h"

#include "app/modules/administrativo/pix_config/pages/pix_config_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void PixConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<PixConfigRepositoryLocal, IPixConfigRepositoryLocal>();
    b.lazySingleton<PixConfigService, IPixConfigService>([](modular::Injector &i) {
        // The sync service and the catalogue check come from their own layers when bound.
        return std::make_shared<PixConfigService>(i.get<PixConfigRepositoryLocal>(), i.tryGet<ICadastroSincService<PixConfigDto>>(),
                                                  i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>());
    });
    // Bound under both the class and the interface, since the service below asks for the concrete
    // repository.
    b.lazySingleton<ContaDigitalConfigRepositoryLocal, IContaDigitalConfigRepository>();
    b.lazySingleton<ContaDigitalConfigService, IContaDigitalConfigService>([](modular::Injector &i) {
        // Only the repository is required; the other three are looked up with tryGet, so this
        // module also works where their layers are not bound.
        return std::make_shared<ContaDigitalConfigService>(i.get<ContaDigitalConfigRepositoryLocal>(),
                                                           i.tryGet<IDadosEmpresaService>(),
                                                           i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>(),
                                                           i.tryGet<IContaDigitalConfigSincService>());
    });
    // A factory gives each opening of the page a new controller, so unsaved edits and change flags
    // do not carry over to the next one.
    b.factory<PixConfigController>([](modular::Injector &i) {
        return std::make_shared<PixConfigController>(i.get<IPixConfigService>(), i.get<IContaDigitalConfigService>());
    });
}

void PixConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<PixConfigController>([](auto c) { return new PixConfigPage(std::move(c)); });
    });
}

/*
 * Wires the settings for tables and tabs: storage, services, controllers and pages, with the
 * numbering of each kind in a nested module of its own. Services are lazy singletons, while page
 * controllers come from factories. Collaborators that these modules do not bind themselves are
 * looked up with tryGet, the rest with get. Each page route goes through paginaComControlador,
 * which supplies the controller to the page it builds.
 */
#include "app/modules/administrativo/config_mesas_comandas/config_mesas_comandas_module.h"

#include "app/modules/administrativo/config_mesas_comandas/pages/config_mesas_comandas_page.h"
#include "app/modules/administrativo/config_mesas_comandas/pages/numeracao_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/modules/administrativo/config_taxa_servico/config_taxa_servico_module.h"
#include "platform/modular/navigator.h"

void ConfigMesasComandasModule::binds(modular::Binds &b) {
    b.lazySingleton<ConfigMesasComandasRepositoryLocal, IConfigMesasComandasRepositoryLocal>();
    b.lazySingleton<VendaAtendimentoRepository, IVendaAtendimentoRepository>();
    b.lazySingleton<TaxaServicoRepositoryLocal, ITaxaServicoRepositoryLocal>();
    // One registration under two interfaces. The controller below asks for both, so its ordinary
    // and its saving calls are meant to reach the same service object.
    b.lazySingleton<ConfigMesasComandasService, IConfigMesasComandasService, IConfigMesasComandasSaveService>(
        [](modular::Injector &i) {
            return std::make_shared<ConfigMesasComandasService>(i.get<ConfigMesasComandasRepositoryLocal>(),
                                                                i.tryGet<ICadastroSincService<ConfigMesasComandasDto>>(),
                                                                i.tryGet<IConfigMesasComandasHolder>());
        });
    b.lazySingleton<VendaAtendimentoService, IVendaAtendimentoService>([](modular::Injector &i) {
        return std::make_shared<VendaAtendimentoService>(i.get<VendaAtendimentoRepository>(),
                                                         i.tryGet<IVendaAtendimentoSincService>(),
                                                         i.get<TaxaServicoRepositoryLocal>());
    });
    // A factory, unlike the services above, so that a page opened again does not start with the
    // edits left in an earlier controller.
    b.factory<ConfigMesasComandasController>([](modular::Injector &i) {
        auto c = std::make_shared<ConfigMesasComandasController>(i.get<IConfigMesasComandasService>(),
                                                                 i.get<IConfigMesasComandasSaveService>(),
                                                                 i.get<IVendaAtendimentoService>());
        // The next step is set here, which keeps the route out of the controller. The lambda
        // captures nothing, so storing it in the controller creates no ownership cycle.
        c->onProximaEtapa = [] {
            modular::Modular::to().push(QStringLiteral("/operador/primeiros_passos"),
                                        QVariantMap{{QStringLiteral("pode_salvar_usuario_como_caixa_ou_atendente"), false}});
        };
        return c;
    });
}

void ConfigMesasComandasModule::routes(modular::RouteTable &r) {
    // Registers the same page twice: false gives "/", true gives "/primeiros_passos". The route
    // callback copies the flag, because the loop variable is gone by the time a route is opened.
    for (const bool primeirosPassos : {false, true})
        r.child(primeirosPassos ? QStringLiteral("/primeiros_passos") : QStringLiteral("/"),
                [primeirosPassos](const modular::RouteArgs &) {
                    return paginaComControlador<ConfigMesasComandasController>(
                        [&](auto c) { return new ConfigMesasComandasPage(std::move(c), primeirosPassos); });
                });
    r.module(QStringLiteral("/mesa_config"), std::make_shared<MesaConfigModule>());
    r.module(QStringLiteral("/comanda_config"), std::make_shared<ComandaConfigModule>());
    // Passes this module's operadorAdmin_ on to the service-charge module, which is built here and
    // not by the injector.
    r.module(QStringLiteral("/taxa_servico"), std::make_shared<ConfigTaxaServicoModule>(operadorAdmin_));
}

void MesaConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<MesaConfigRepositoryLocal, IMesaConfigRepositoryLocal>();
    b.lazySingleton<MesaConfigService, IMesaConfigService>([](modular::Injector &i) {
        return std::make_shared<MesaConfigService>(i.get<MesaConfigRepositoryLocal>(),
                                                   i.tryGet<ICadastroSincService<MesaConfigDto>>());
    });
    // The controller asks for the concrete MesaConfigService, so registering that service under
    // its interface alone would not be enough.
    b.factory<MesaConfigController>([](modular::Injector &i) {
        return std::make_shared<MesaConfigController>(i.get<MesaConfigService>(), i.tryGet<IMenuDigitalConfigSource>());
    });
}

void MesaConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        // Opened without arguments, the data converts to an empty map and the missing key reads as
        // false, so callers must pass abrirCadastro explicitly to get true.
        const bool abrirCadastro = m.value(QStringLiteral("abrirCadastro")).toBool();
        // The inner lambda refers to the local flag by reference, so it must be called before this
        // route callback returns.
        return paginaComControlador<MesaConfigController>(
            [&](auto c) { return novaMesaConfigPage(std::move(c), abrirCadastro); });
    });
}

// Mirrors MesaConfigModule for tabs, with its own repository, service and controller types. A
// change to the wiring of one usually has to be repeated in the other.
void ComandaConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<ComandaConfigRepositoryLocal, IComandaConfigRepositoryLocal>();
    b.lazySingleton<ComandaConfigService, IComandaConfigService>([](modular::Injector &i) {
        return std::make_shared<ComandaConfigService>(i.get<ComandaConfigRepositoryLocal>(),
                                                      i.tryGet<ICadastroSincService<ComandaConfigDto>>());
    });
    b.factory<ComandaConfigController>([](modular::Injector &i) {
        return std::make_shared<ComandaConfigController>(i.get<ComandaConfigService>(), i.tryGet<IMenuDigitalConfigSource>());
    });
}

void ComandaConfigModule::routes(modular::RouteTable &r) {
    // Route arguments are ignored: unlike the table page, this one has no abrirCadastro option.
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ComandaConfigController>([](auto c) { return novaComandaConfigPage(std::move(c)); });
    });
}

/*
 * Wires the service-fee screens: binds registers the repository, the service and the two
 * controllers, and routes maps relative paths to pages that receive those controllers. The list
 * controller is a lazy singleton, so an edit controller, built anew for each request, can report
 * its saves to the list the user came from. A fee to edit travels as a TaxaServicoDto in the route
 * argument, from abrirTaxa to the "atualizar" route.
 */
#include "app/modules/administrativo/config_taxa_servico/config_taxa_servico_module.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_busca_page.h"
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_cadastro_page.h"
#include "platform/modular/navigator.h"
#include "platform/modular/route_data.h"

void ConfigTaxaServicoModule::binds(modular::Binds &b) {
    b.lazySingleton<TaxaServicoRepositoryLocal, ITaxaServicoRepositoryLocal>();
    b.lazySingleton<TaxaServicoService, ITaxaServicoService>([](modular::Injector &i) {
        // The cloud resource is bound by the sync layer when it is present.
        return std::make_shared<TaxaServicoService>(i.get<TaxaServicoRepositoryLocal>(),
                                                    i.tryGet<ICadastroSincService<TaxaServicoDto>>());
    });
    b.lazySingleton<ConfigTaxaServicoBuscaController>([](modular::Injector &i) {
        auto c = std::make_shared<ConfigTaxaServicoBuscaController>(i.get<ITaxaServicoService>());
        c->abrirTaxa = [](const TaxaServicoDto &t) { modular::Modular::to().push(QStringLiteral("./atualizar"), QVariant::fromValue(t)); };
        c->abrirNova = [] { modular::Modular::to().push(QStringLiteral("./adicionar")); };
        return c;
    });
    // A factory, so the state of one form doesn't carry over to the next. The list is optional:
    // when tryGet gives null, the edit controller skips its notices.
    b.factory<ConfigTaxaServicoCadastroController>([](modular::Injector &i) {
        return std::make_shared<ConfigTaxaServicoCadastroController>(i.get<ITaxaServicoService>(),
                                                                     i.tryGet<ConfigTaxaServicoBuscaController>());
    });
}

void ConfigTaxaServicoModule::routes(modular::RouteTable &r) {
    // A local copy, so the route closures hold the function itself and don't depend on this module
    // object.
    const auto admin = operadorAdmin_;
    // false registers "/" for browsing, true registers "buscar" for picking. With no
    // operadorAdmin_ function the operator counts as an administrator.
    for (const bool selecao : {false, true})
        r.child(selecao ? QStringLiteral("buscar") : QStringLiteral("/"), [admin, selecao](const modular::RouteArgs &) {
            return paginaComControlador<ConfigTaxaServicoBuscaController>([&](auto c) {
                return new ConfigTaxaServicoBuscaPage(std::move(c), selecao, !admin || admin());
            });
        });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfigTaxaServicoCadastroController>(
            [](auto c) { return new ConfigTaxaServicoCadastroPage(std::move(c)); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // Without a fee in the route data the optional is empty, and the page keeps the new
        // controller's blank fee.
        const std::optional<TaxaServicoDto> taxa = modular::routeData<TaxaServicoDto>(a.data);
        return paginaComControlador<ConfigTaxaServicoCadastroController>(
            [taxa](auto c) { return new ConfigTaxaServicoCadastroPage(std::move(c), taxa); });
    });
}

/*
 * Wires the fee register together: the repository feeds the service, the service feeds the list
 * and form controllers, and the routes put those controllers into pages. The list controller is
 * shared, while each form gets its own, so a change made in a form reaches the list already open.
 */
#include "app/modules/integracoes/delivery/submodules/taxa/taxa_delivery_module.h"

#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_busca_page.h"
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_cadastro_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/route_data.h"

void TaxaDeliveryModule::binds(modular::Binds &b) {
    // Bound under the class as well as the interface, because the service asks for the concrete
    // repository.
    b.lazySingleton<TaxaDeliveryRepositoryLocal, ITaxaDeliveryRepositoryLocal>();
    b.lazySingleton<TaxaDeliveryService, ITaxaDeliveryService>([](modular::Injector &i) {
        // The cloud side is the root's sync service; without it a save with sync on is refused.
        return std::make_shared<TaxaDeliveryService>(i.get<TaxaDeliveryRepositoryLocal>(),
                                                     i.tryGet<ICadastroSincService<TaxaDeliveryDto>>());
    });
    // A single instance, so the list page and the forms that notify it work on the same records.
    b.lazySingleton<TaxaDeliveryBuscaController>(
        [](modular::Injector &i) { return std::make_shared<TaxaDeliveryBuscaController>(i.get<ITaxaDeliveryService>()); });
    // Asked for by class, so the form tells the very list of this module.
    b.factory<TaxaDeliveryCadastroController>([](modular::Injector &i) {
        return std::make_shared<TaxaDeliveryCadastroController>(i.get<TaxaDeliveryService>(), i.get<TaxaDeliveryBuscaController>());
    });
}

void TaxaDeliveryModule::routes(modular::RouteTable &r) {
    // Copied into the route callbacks, so they do not depend on this module object when a page is
    // opened.
    const auto admin = operadorAdmin_;
    // Gives two routes to the same page: "/" with selecao false and "buscar" with selecao true.
    // The operator check runs when the page is built, not here, so it reflects who is logged in
    // then; with no check given, adding is allowed.
    for (const bool selecao : {false, true})
        r.child(selecao ? QStringLiteral("buscar") : QStringLiteral("/"), [admin, selecao](const modular::RouteArgs &) {
            return paginaComControlador<TaxaDeliveryBuscaController>(
                [&](auto c) { return new TaxaDeliveryBuscaPage(std::move(c), selecao, !admin || admin()); });
        });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // An empty value opens the form as for a new fee.
        const std::optional<TaxaDeliveryDto> taxa = modular::routeData<TaxaDeliveryDto>(a.data);
        return paginaComControlador<TaxaDeliveryCadastroController>(
            [taxa](auto c) { return new TaxaDeliveryCadastroPage(std::move(c), taxa); });
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<TaxaDeliveryCadastroController>(
            [](auto c) { return new TaxaDeliveryCadastroPage(std::move(c)); });
    });
}

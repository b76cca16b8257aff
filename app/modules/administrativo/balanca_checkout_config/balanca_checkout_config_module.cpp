/*
 * Wires the checkout-scale settings together: repository into service, service into controller,
 * controller into the page at "/".
 */
#include "app/modules/administrativo/balanca_checkout_config/balanca_checkout_config_module.h"

#include "app/modules/administrativo/balanca_checkout_config/pages/balanca_checkout_config_page.h"
#include "app/shared/routing/pagina_com_controlador.h"

void BalancaCheckoutConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<BalancaCheckoutConfigRepositoryLocal, IBalancaCheckoutConfigRepositoryLocal>();
    // Registered under the interface as well, which is the type the controller's binding asks for.
    b.lazySingleton<BalancaCheckoutConfigService, IBalancaCheckoutConfigService>([](modular::Injector &i) {
        return std::make_shared<BalancaCheckoutConfigService>(i.get<BalancaCheckoutConfigRepositoryLocal>());
    });
    // A factory, so a page can get a controller with its own store and loading flag. No fechar is
    // passed, so the constructor's empty default applies.
    b.factory<BalancaCheckoutConfigController>([](modular::Injector &i) {
        return std::make_shared<BalancaCheckoutConfigController>(i.get<IBalancaCheckoutConfigService>());
    });
}

void BalancaCheckoutConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<BalancaCheckoutConfigController>(
            [](auto c) { return new BalancaCheckoutConfigPage(std::move(c)); });
    });
}

/*
 * Wires the settings pages of the online catalogue and the digital menu: binds() says how their
 * controllers and services are built, routes() which page each path opens. A route names its
 * controller type, and paginaComControlador hands the controller to a function that creates the
 * page around it. The two main pages take no data from the route, the identification page takes an
 * argument object, and the others take the store being edited.
 */
#include "app/modules/administrativo/catalogo_online/configuracao_catalogo_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/catalogo_online/pages/formas_pagamento_page.h"
#include "app/modules/administrativo/catalogo_online/pages/horario_atendimento_page.h"
#include "app/modules/administrativo/catalogo_online/pages/identificacao_page.h"
#include "app/modules/administrativo/catalogo_online/pages/opcoes_entrega_page.h"
#include "app/modules/administrativo/catalogo_online/pages/opcoes_pedido_page.h"
#include "app/modules/administrativo/config_conta_digital/conta_digital_config_module.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

namespace {
// The settings service is requested with get because all the controllers here are built on it.
// Dependencies requested with tryGet are optional and may reach a constructor as null.
std::shared_ptr<IConfiguracaoCatalogoService> catalogo(modular::Injector &i) { return i.get<IConfiguracaoCatalogoService>(); }

// A sub-page opened with the caller's store.
template <class Controller, class Page>
void paginaDaLoja(modular::RouteTable &r, const QString &rota) {
    // Expects the caller to pass a ConfiguracaoCatalogoStorePtr as route data; with other data, or
    // none, the page is built with a null store. The pointer itself is handed on, so the page
    // works on the caller's store and not on one loaded again. Page must have a constructor taking
    // the controller and the store, in that order.
    r.child(rota, [](const modular::RouteArgs &a) {
        const auto store = modular::routeData<ConfiguracaoCatalogoStorePtr>(a.data).value_or(nullptr);
        return paginaComControlador<Controller>([store](auto c) { return new Page(std::move(c), store); });
    });
}
}  // namespace

void ConfiguracaoCatalogoModule::binds(modular::Binds &b) {
    // The settings service is the root's: its save starts and stops the run's order poller.
    b.lazySingleton<CatalogoOnlineController>([](modular::Injector &i) {
        return std::make_shared<CatalogoOnlineController>(catalogo(i), i.tryGet<AppController>());
    });
    b.lazySingleton<MenuDigitalController>([](modular::Injector &i) {
        return std::make_shared<MenuDigitalController>(catalogo(i), i.tryGet<AppController>());
    });
    // The catalogue and the menu have separate order-option controllers, each under its own type,
    // so neither page picks up the other's state. The routes below have to pair each page with its
    // own controller type.
    b.lazySingleton<OpcoesPedidoCatalogoOnlineController>([](modular::Injector &i) {
        return std::make_shared<OpcoesPedidoCatalogoOnlineController>(catalogo(i), i.tryGet<IDispositivoClienteService>(),
                                                                      i.tryGet<AppController>());
    });
    b.lazySingleton<OpcoesPedidoMenuDigitalController>([](modular::Injector &i) {
        return std::make_shared<OpcoesPedidoMenuDigitalController>(catalogo(i), i.tryGet<IDispositivoClienteService>(),
                                                                   i.tryGet<AppController>());
    });
    b.lazySingleton<IdentificacaoController>([](modular::Injector &i) { return std::make_shared<IdentificacaoController>(catalogo(i)); });
    b.lazySingleton<HorarioAtendimentoController>(
        [](modular::Injector &i) { return std::make_shared<HorarioAtendimentoController>(catalogo(i)); });
    b.lazySingleton<OpcoesEntregaController>([](modular::Injector &i) { return std::make_shared<OpcoesEntregaController>(catalogo(i)); });
    // The digital-account and PIX records as their own pages read them.
    b.lazySingleton<ContaDigitalConfigRepositoryLocal, IContaDigitalConfigRepository>();
    // Bound with both its class and its interface, like the repository above it. The factory here
    // asks for the repository by class, while FormasPagamentoController asks for this service by
    // interface, so both names are needed.
    b.lazySingleton<ContaDigitalConfigService, IContaDigitalConfigService>([](modular::Injector &i) {
        // Only the local repository is required. Company data, payment methods and the sync
        // service are passed as null when nothing provides them.
        return std::make_shared<ContaDigitalConfigService>(i.get<ContaDigitalConfigRepositoryLocal>(), i.tryGet<IDadosEmpresaService>(),
                                                           i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>(),
                                                           i.tryGet<IContaDigitalConfigSincService>());
    });
    // Relies on the digital-account service bound just above; the PIX service is optional.
    b.lazySingleton<FormasPagamentoController>([](modular::Injector &i) {
        return std::make_shared<FormasPagamentoController>(catalogo(i), i.get<IContaDigitalConfigService>(), i.tryGet<IPixConfigService>());
    });
}

// Each controller type named here needs its binding in binds(). The paths are what other code
// navigates by, so changing one means changing its callers too.
void ConfiguracaoCatalogoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/catalogo_online"), [](const modular::RouteArgs &) {
        return paginaComControlador<CatalogoOnlineController>([](auto c) { return new CatalogoOnlinePage(std::move(c)); });
    });
    r.child(QStringLiteral("/menu_digital"), [](const modular::RouteArgs &) {
        return paginaComControlador<MenuDigitalController>([](auto c) { return new MenuDigitalPage(std::move(c)); });
    });
    r.child(QStringLiteral("/identificacao"), [](const modular::RouteArgs &a) {
        // Without matching route data the page gets a default-constructed argument object. It is
        // captured by value, since the route arguments need not outlive this function.
        const auto args = modular::routeData<IdentificacaoArgsPage>(a.data).value_or(IdentificacaoArgsPage{});
        return paginaComControlador<IdentificacaoController>([args](auto c) { return new IdentificacaoPage(std::move(c), args); });
    });
    paginaDaLoja<HorarioAtendimentoController, HorarioAtendimentoPage>(r, QStringLiteral("/horario_atendimento"));
    paginaDaLoja<FormasPagamentoController, FormasPagamentoPage>(r, QStringLiteral("/formas_pagamento"));
    // Mounts a whole module under this path, so the digital account brings its own pages and
    // bindings instead of being a single child route.
    r.module(QStringLiteral("/conta_digital_config"), std::make_shared<ContaDigitalConfigModule>());
    paginaDaLoja<OpcoesEntregaController, OpcoesEntregaPage>(r, QStringLiteral("/opcoes_entrega"));
    // The same helper serves both order-option pages; only the controller and page types differ.
    paginaDaLoja<OpcoesPedidoCatalogoOnlineController, OpcoesPedidoCatalogoOnlinePage>(r, QStringLiteral("/opcoes_pedido_catalogo"));
    paginaDaLoja<OpcoesPedidoMenuDigitalController, OpcoesPedidoMenuDigitalPage>(r, QStringLiteral("/opcoes_pedido_menu_digital"));
}

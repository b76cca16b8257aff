/*
 * Assembles the customer register: repositories and services for customers, cities and accounts,
 * then the list and form controllers, then the routes that open the pages. The form needs all
 * three services, which is why this module binds more than its own register. Sources that other
 * modules may or may not provide are asked for with tryGet, and the register also works without
 * them.
 */
#include "app/modules/cliente/cliente_module.h"

#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"
#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_page.h"
#include "app/modules/conta_pagar_receber/services/fontes_externas.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/route_data.h"

void ClienteModule::binds(modular::Binds &b) {
    b.lazySingleton<ClienteRepositoryLocal, IClienteRepositoryLocal>();
    b.lazySingleton<ClienteService, IClienteService>([](modular::Injector &i) {
        return std::make_shared<ClienteService>(i.get<ClienteRepositoryLocal>(), i.tryGet<ICadastroSincService<ClienteDto>>());
    });
    // The same recipe as in CidadeModule, repeated because the form controller below resolves
    // ICidadeService. A change to how the city service is built has to be made in both places.
    b.lazySingleton<CidadeRepositoryLocal, ICidadeRepositoryLocal>();
    b.lazySingleton<CidadeService, ICidadeService>([](modular::Injector &i) {
        return std::make_shared<CidadeService>(i.get<CidadeRepositoryLocal>(), i.tryGet<ICadastroSincService<CidadeDto>>());
    });
    b.lazySingleton<ContaPagarReceberRepositoryLocal, IContaPagarReceberRepositoryLocal>();
    b.lazySingleton<ContaPagarReceberService, IContaPagarReceberService>([](modular::Injector &i) {
        // Without a source of sales the accounts service is built with an empty function in its
        // place.
        const auto vendas = i.tryGet<FonteVendasSimples>();
        return std::make_shared<ContaPagarReceberService>(i.get<ContaPagarReceberRepositoryLocal>(),
                                                          vendas ? vendas->vendas : ContaPagarReceberService::BuscaVendas{});
    });
    // Shared by the list, the picker and the form controllers, so a saved or deleted customer
    // shows up in the list without the form knowing the page.
    b.lazySingleton<ClienteBuscaController>(
        [](modular::Injector &i) { return std::make_shared<ClienteBuscaController>(i.get<IClienteService>()); });
    // Made anew for a form because it holds the customer being edited and the accounts loaded for
    // that customer.
    b.factory<ClienteCadastroController>([](modular::Injector &i) {
        ClienteCadastroController::Dependencias d;
        d.clienteService = i.get<IClienteService>();
        d.lista = i.get<ClienteBuscaController>();
        d.cidadeService = i.get<ICidadeService>();
        d.contaPagarReceberService = i.get<IContaPagarReceberService>();
        // Left unset when nobody provides the terms; the controller's load then falls back to a
        // default TermosCrediarioDto.
        if (auto t = i.tryGet<FonteTermosCrediario>()) d.termosCrediario = t->termos;
        if (auto c = i.tryGet<FonteCidadeEmpresa>()) d.cidadeEmpresa = c->cidade;
        return std::make_shared<ClienteCadastroController>(std::move(d));
    });
}

void ClienteModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ClienteBuscaController>(
            [](auto c) { return new ClienteBuscaPage(std::move(c), false); });
    });
    // Same page and same controller as the plain list; only the flag differs, making a tap answer
    // the customer instead of opening it for editing.
    r.child(QStringLiteral("buscar"), [](const modular::RouteArgs &) {
        return paginaComControlador<ClienteBuscaController>(
            [](auto c) { return new ClienteBuscaPage(std::move(c), true); });
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<ClienteCadastroController>(
            [](auto c) { return new ClienteCadastroPage(std::move(c), std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // Read from the route arguments now and captured by value, so the page builder doesn't
        // depend on the arguments staying alive.
        const std::optional<ClienteDto> cliente = modular::routeData<ClienteDto>(a.data);
        return paginaComControlador<ClienteCadastroController>(
            [cliente](auto c) { return new ClienteCadastroPage(std::move(c), cliente); });
    });
}

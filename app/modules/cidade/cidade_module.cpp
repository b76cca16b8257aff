/*
 * Wires the city register into the module system. The bindings form a chain from the local
 * repository through the service to the list and form controllers, and the routes hand those
 * controllers to the pages. One list controller is shared, so a form that saves or deletes a city
 * can tell the list about it.
 */
#include "app/modules/cidade/cidade_module.h"

#include "app/modules/cidade/pages/cidade_paginas.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/route_data.h"

using namespace cadastro_cidade;

void CidadeModule::binds(modular::Binds &b) {
    b.lazySingleton<CidadeRepositoryLocal, ICidadeRepositoryLocal>();
    b.lazySingleton<CidadeService, ICidadeService>([](modular::Injector &i) {
        return std::make_shared<CidadeService>(i.get<CidadeRepositoryLocal>(), i.tryGet<ICadastroSincService<CidadeDto>>());
    });
    // A single instance on purpose: the form controller below receives this same object, so its
    // change notices reach the list that is on screen.
    b.lazySingleton<CidadeBuscaController>(
        [](modular::Injector &i) { return std::make_shared<CidadeBuscaController>(i.get<ICidadeService>()); });
    // A factory, so a form gets its own controller and doesn't inherit the fields of the one
    // edited before.
    b.factory<CidadeCadastroController>([](modular::Injector &i) {
        return std::make_shared<CidadeCadastroController>(i.get<ICidadeService>(), i.get<CidadeBuscaController>());
    });
}

void CidadeModule::routes(modular::RouteTable &r) {
    // Copied to a local so that the route closures own the function and don't reach back into this
    // module object.
    auto admin = operadorAdmin_;
    auto lista = [admin](bool selecao) {
        return [admin, selecao](const modular::RouteArgs &) {
            // The operator check runs when the page is built, not when the route is registered, so
            // it follows a change of login. With no check supplied, adding is allowed.
            return paginaComControlador<CidadeBuscaController>(
                [&](auto c) { return new CidadeBuscaPage(std::move(c), selecao, !admin || admin()); });
        };
    };
    r.child(QStringLiteral("/"), lista(false));
    r.child(QStringLiteral("buscar"), lista(true));
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<CidadeCadastroController>(
            [](auto c) { return new CidadeCadastroPage(std::move(c), std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // An empty optional would leave the form blank, just as "adicionar" does.
        const std::optional<CidadeDto> cidade = modular::routeData<CidadeDto>(a.data);
        return paginaComControlador<CidadeCadastroController>(
            [cidade](auto c) { return new CidadeCadastroPage(std::move(c), cidade); });
    });
}

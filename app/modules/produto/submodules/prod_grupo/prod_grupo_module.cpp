/*
 * Wires the group register into the module system, binding the list and form controllers and
 * mapping four relative routes to their pages. Both list routes resolve the same list controller,
 * and the form controller is built with it too, so the form and the list work on one shared
 * object.
 */
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_module.h"

#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

void ProdGrupoModule::binds(modular::Binds &b) {
    b.lazySingleton<ProdGrupoController>(
        [](modular::Injector &i) { return std::make_shared<ProdGrupoController>(i.get<ProdGrupoService>()); });
    // The iFood queue is asked for with tryGet, so the form controller can be built where no
    // integration has bound one.
    b.lazySingleton<ProdGrupoCadastroController>([](modular::Injector &i) {
        return std::make_shared<ProdGrupoCadastroController>(i.get<ProdGrupoService>(), i.get<ProdGrupoController>(),
                                                             i.get<ProdutoRepositoryLocal>(), i.tryGet<IFilaSincronizacaoIFood>());
    });
}

void ProdGrupoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return comControlador<ProdGrupoController>([](auto c) { return new ProdGrupoListagemPage(c, false); });
    });
    r.child(QStringLiteral("buscar"), [](const modular::RouteArgs &) {
        return comControlador<ProdGrupoController>([](auto c) { return new ProdGrupoListagemPage(c, true); });
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return comControlador<ProdGrupoCadastroController>([](auto c) { return new ProdGrupoCadastroPage(c, std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // The group to edit travels in the route's data. An empty g hands the page the same
        // argument as "adicionar" does.
        const std::optional<ProdGrupoDto> g = modular::routeData<ProdGrupoDto>(a.data);
        return comControlador<ProdGrupoCadastroController>([g](auto c) { return new ProdGrupoCadastroPage(c, g); });
    });
}

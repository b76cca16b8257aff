/*
 * Registers the two unit controllers and maps the four routes to their pages. The form controller
 * receives the list controller from the injector, so a save or delete in the form can notify the
 * list. Both list routes build the same page and differ only in the choosing flag; both form
 * routes build the same form, with or without a unit.
 */
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_module.h"

#include "app/modules/produto/submodules/prod_unidade/prod_unidade_pages.h"
#include "app/modules/produto/components/pagina_lista.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

void ProdUnidadeModule::binds(modular::Binds &b) {
    b.lazySingleton<ProdUnidadeController>(
        [](modular::Injector &i) { return std::make_shared<ProdUnidadeController>(i.get<ProdUnidadeService>()); });
    b.lazySingleton<ProdUnidadeCadastroController>([](modular::Injector &i) {
        return std::make_shared<ProdUnidadeCadastroController>(i.get<ProdUnidadeService>(), i.get<ProdUnidadeController>());
    });
}


void ProdUnidadeModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return comControlador<ProdUnidadeController>([](auto c) { return new ProdUnidadeListagemPage(c, false); });
    });
    r.child(QStringLiteral("buscar"), [](const modular::RouteArgs &) {
        return comControlador<ProdUnidadeController>([](auto c) { return new ProdUnidadeListagemPage(c, true); });
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return comControlador<ProdUnidadeCadastroController>([](auto c) { return new ProdUnidadeCadastroPage(c, std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // Optional: when the route carries no unit, the form gets nullopt and keeps the store its
        // controller already holds.
        const std::optional<ProdUnidadeDto> u = modular::routeData<ProdUnidadeDto>(a.data);
        return comControlador<ProdUnidadeCadastroController>([u](auto c) { return new ProdUnidadeCadastroPage(c, u); });
    });
}

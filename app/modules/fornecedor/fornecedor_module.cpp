/*
 * Wires suppliers and cities into the injector and maps the register's routes to pages. The export
 * module offers services and repositories to importers, while the register module imports it and
 * adds the two page controllers on top. The list controller is shared and the form controller is
 * made anew, which is how a saved form can update the list behind it.
 */
#include "app/modules/fornecedor/fornecedor_module.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/modules/fornecedor/pages/fornecedor_paginas.h"
#include "platform/modular/route_data.h"

void FornecedorExportModule::binds(modular::Binds &b) {
    b.lazySingleton<FornecedorService, IFornecedorService>([](modular::Injector &i) {
         // The sync service is looked up with tryGet, unlike the repository, which marks it as
         // optional.
         return std::make_shared<FornecedorService>(i.get<FornecedorRepositoryLocal>(),
                                                    i.tryGet<ICadastroSincService<FornecedorDto>>());
     }).exported();
    b.lazySingleton<FornecedorRepositoryLocal, IFornecedorRepositoryLocal>().exported();
    b.lazySingleton<CidadeService, ICidadeService>([](modular::Injector &i) {
         return std::make_shared<CidadeService>(i.get<CidadeRepositoryLocal>(), i.tryGet<ICadastroSincService<CidadeDto>>());
     }).exported();
    b.lazySingleton<CidadeRepositoryLocal, ICidadeRepositoryLocal>().exported();
}

std::vector<std::shared_ptr<modular::Module>> FornecedorModule::imports() {
    return {std::make_shared<FornecedorExportModule>()};
}

void FornecedorModule::binds(modular::Binds &b) {
    // Must stay a singleton: the form controller below notifies this same object after a save or a
    // deletion, and another instance would leave the open list unchanged.
    b.lazySingleton<FornecedorBuscaController>(
        [](modular::Injector &i) { return std::make_shared<FornecedorBuscaController>(i.get<IFornecedorService>()); });
    // A factory, because each controller holds the store of one form; a shared one would carry the
    // last supplier's text into the next form.
    b.factory<FornecedorCadastroController>([](modular::Injector &i) {
        return std::make_shared<FornecedorCadastroController>(i.get<IFornecedorService>(), i.get<ICidadeService>(),
                                                              i.get<FornecedorBuscaController>());
    });
}

void FornecedorModule::routes(modular::RouteTable &r) {
    // Builds the handler for both list routes. The flag is captured by value since the handlers
    // run after routes() has returned.
    auto lista = [](bool selecao) {
        return [selecao](const modular::RouteArgs &) {
            return paginaComControlador<FornecedorBuscaController>(
                [selecao](auto c) { return new FornecedorBuscaPage(std::move(c), selecao); });
        };
    };
    r.child(QStringLiteral("/"), lista(false));
    r.child(QStringLiteral("buscar"), lista(true));
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<FornecedorCadastroController>(
            [](auto c) { return new FornecedorCadastroPage(std::move(c), std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // With no supplier in the route data the page gets an empty optional and opens as a blank
        // form, just as "adicionar" does.
        const std::optional<FornecedorDto> f = modular::routeData<FornecedorDto>(a.data);
        return paginaComControlador<FornecedorCadastroController>(
            [f](auto c) { return new FornecedorCadastroPage(std::move(c), f); });
    });
}

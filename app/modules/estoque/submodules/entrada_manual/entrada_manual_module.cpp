/*
 * Connects the manual-entry screens to their controllers and services. The bindings form a chain:
 * the pages take controllers, the controllers take an entry service, and the service takes the
 * local repositories. The list controller is a lazy singleton that is also handed to the form
 * controller, so what the form reports about a finished or deleted entry reaches the list on
 * screen. The routes then build the pages on top of these bindings.
 */
#include "app/modules/estoque/submodules/entrada_manual/entrada_manual_module.h"

#include "app/modules/estoque/components/grupo_produto.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_cadastro_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/gerencia_custo_module.h"
#include "app/shared/routing/pagina_com_controlador.h"

void EntradaManualModule::binds(modular::Binds &b) {
    b.lazySingleton<EntradaRepositoryLocal, IEntradaRepositoryLocal>();
    // Each form has its own service and its own product list.
    b.factory<EntradaManualService, IEntradaManualService>([](modular::Injector &i) {
        // Synchronisation is optional: tryGet may find no binding, and EntradaSincServiceAusente
        // then takes its place, so the entry service is built with an object either way.
        auto sinc = i.tryGet<IEntradaSincService>();
        return std::make_shared<EntradaManualService>(i.get<IEntradaRepositoryLocal>(), i.get<ProdutoRepositoryLocal>(),
                                                      i.get<ProdAjusteEstoqueRepositoryLocal>(),
                                                      sinc ? sinc : std::make_shared<EntradaSincServiceAusente>());
    });
    b.lazySingleton<EntradaManualBuscaController>(
        [](modular::Injector &i) { return std::make_shared<EntradaManualBuscaController>(i.get<IEntradaManualService>()); });
    b.lazySingleton<EntradaManualCadastroController>([](modular::Injector &i) {
        return std::make_shared<EntradaManualCadastroController>(i.get<IEntradaManualService>(),
                                                                 i.get<EntradaManualBuscaController>());
    });
    // Unlike the two controllers above, this one gets the product services and no entry service:
    // it registers a product and leaves the entry alone.
    b.lazySingleton<CadastroProdutoEntradaManualController>([](modular::Injector &i) {
        return std::make_shared<CadastroProdutoEntradaManualController>(i.get<ProdUnidadeService>(), i.get<ProdGrupoService>(),
                                                                        i.get<IProdutoService>());
    });
}

void EntradaManualModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return new EntradaManualBuscaPage(modular::Modular::get<EntradaManualBuscaController>());
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<EntradaManualCadastroController>(
            [](auto c) { return new EntradaManualCadastroPage(std::move(c), std::nullopt); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // The id travels as the route's data. It is copied out here because the builder below
        // captures it by value and must not depend on the route arguments.
        const QString id = a.data.toString();
        return paginaComControlador<EntradaManualCadastroController>(
            [id](auto c) { return new EntradaManualCadastroPage(std::move(c), id); });
    });
    r.child(QStringLiteral("buscar_subgrupo"), &grupo_produto::paginaBuscarSubgrupo);
    r.module(QStringLiteral("/gerencia_custo"), std::make_shared<GerenciaCustoModule>());
}

/*
 * Wires the cost review: it binds the repositories, the finalisation service and the controller,
 * and opens the page for the entry passed in the route data. The service is built from injected
 * parts, and the controller from the service.
 */
#include "app/modules/estoque/submodules/gerencia_custo/gerencia_custo_module.h"

#include "app/modules/estoque/submodules/entrada/entrada_export_module.h"
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_export_module.h"
#include "app/modules/fornecedor/fornecedor_module.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/route_data.h"

std::vector<std::shared_ptr<modular::Module>> GerenciaCustoModule::imports() {
    return {std::make_shared<NotaFiscalCompraExportModule>(), std::make_shared<FornecedorExportModule>()};
}

void GerenciaCustoModule::binds(modular::Binds &b) {
    b.lazySingleton<EntradaRepositoryLocal, IEntradaRepositoryLocal>();
    b.lazySingleton<CidadeRepositoryLocal, ICidadeRepositoryLocal>();
    b.lazySingleton<EstoqueFinalizacaoEntradaService, IEstoqueFinalizacaoEntradaService>([](modular::Injector &i) {
        // Sync is optional: without a bound service the absent variant is passed, so the
        // finalisation service gets an object and not null. The other dependencies use get and
        // have to be resolvable, including the product and stock adjustment repositories, which
        // are not bound here.
        auto sinc = i.tryGet<IEntradaSincService>();
        return std::make_shared<EstoqueFinalizacaoEntradaService>(
            i.get<IEntradaRepositoryLocal>(), i.get<IProdutoRepositoryLocal>(), i.get<ProdAjusteEstoqueRepositoryLocal>(),
            i.get<NotaFiscalCompraRepositoryLocal>(), i.get<FornecedorRepositoryLocal>(), i.get<ICidadeRepositoryLocal>(),
            sinc ? sinc : std::make_shared<EntradaSincServiceAusente>());
    });
    // As a singleton the controller can outlive one page, so its rows have to be loaded anew for
    // each entry.
    b.lazySingleton<GerenciaCustoController>(
        [](modular::Injector &i) { return std::make_shared<GerenciaCustoController>(i.get<IEstoqueFinalizacaoEntradaService>()); });
}

void GerenciaCustoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        // A missing key and a value of another type both end as null and are refused by the throw
        // below, before a page is built.
        const auto entrada = modular::routeData<EntradaStorePtr>(a.data.toMap().value(QStringLiteral("entrada"))).value_or(nullptr);
        if (!entrada) throw ArgumentError("entrada");
        return paginaComControlador<GerenciaCustoController>(
            [entrada](auto c) { return new GerenciaCustoPage(std::move(c), entrada); });
    });
}

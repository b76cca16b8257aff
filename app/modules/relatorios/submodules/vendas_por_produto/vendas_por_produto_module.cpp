/*
 * Binds the repository, service and controller of the sales per product report and opens its page
 * on the module's root route. The controller gets its data services from the injector, while the
 * page's own dependencies are looked up globally when the page is built.
 */
#include "app/modules/relatorios/submodules/vendas_por_produto/vendas_por_produto_module.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/vendas_por_produto_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The product group service is requested with get, as one the filters need; the app controller and
// the device service use tryGet, so the page has to cope without them.
DependenciasVendasProduto dependenciasVendasProduto() {
    return {modular::Modular::get<ProdGrupoService>(), modular::Modular::tryGet<AppController>(),
            modular::Modular::tryGet<IDispositivoClienteService>()};
}

void VendasPorProdutoModule::binds(modular::Binds &b) {
    b.lazySingleton<VendaRepositoryLocal>([](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    b.lazySingleton<VendasPorProdutoService, IVendasPorProdutoService>(
        [](modular::Injector &i) { return std::make_shared<VendasPorProdutoService>(i.get<VendaRepositoryLocal>()); });
    b.lazySingleton<VendasPorProdutoController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<VendasPorProdutoController>(i.get<IVendasPorProdutoService>(), s);
    });
}

void VendasPorProdutoModule::routes(modular::RouteTable &r) {
    // The route's arguments are ignored, as the page sets its own starting period.
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<VendasPorProdutoController>([](std::shared_ptr<VendasPorProdutoController> c) {
            return new VendasPorProdutoPage(std::move(c), dependenciasVendasProduto());
        });
    });
}

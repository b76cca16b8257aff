/*
 * Wires the gross margin report: the sales repository, the controller built on it, and the page on
 * the root child route. The controller and the page's filter dependencies come together only when
 * the route builds the page.
 */
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/margem_bruta_sobre_vendas_module.h"

#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/margem_bruta_sobre_vendas_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void MargemBrutaSobreVendasModule::binds(modular::Binds &b) {
    b.lazySingleton<VendaRepositoryLocal>([](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    b.lazySingleton<MargemBrutaSobreVendasController>([](modular::Injector &i) {
        // The base controller takes these services as one bundle; both are resolved through the
        // injector rather than created here.
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<MargemBrutaSobreVendasController>(i.get<VendaRepositoryLocal>(), s);
    });
}

void MargemBrutaSobreVendasModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<MargemBrutaSobreVendasController>([](std::shared_ptr<MargemBrutaSobreVendasController> c) {
            // The page becomes a co-owner of the controller, so the pointer is moved in.
            return new MargemBrutaSobreVendasPage(std::move(c), dependenciasVendasProduto());
        });
    });
}

/*
 * Wires the stock-count differences report. The bindings form a chain, with the page's controller
 * asking for the service and the service for the count repository, and the module's root route
 * builds the page around that controller. The company data and receipt settings services are
 * requested here but not bound here, so the injector must be able to resolve them by other means.
 */
#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_module.h"

#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void EstoqueBalancoModule::binds(modular::Binds &b) {
    b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
    b.lazySingleton<BalancoEstoqueRepositoryLocal, IBalancoEstoqueRepositoryLocal>();
    b.lazySingleton<EstoqueBalancoService, IEstoqueBalancoService>(
        [](modular::Injector &i) { return std::make_shared<EstoqueBalancoService>(i.get<IBalancoEstoqueRepositoryLocal>()); });
    b.lazySingleton<EstoqueBalancoController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<EstoqueBalancoController>(i.get<IEstoqueBalancoService>(), s);
    });
}

void EstoqueBalancoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<EstoqueBalancoController>(
            [](std::shared_ptr<EstoqueBalancoController> c) { return new EstoqueBalancoPage(std::move(c)); });
    });
}

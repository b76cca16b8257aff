/*
 * Wires the minimum-stock report. The controller asks the injector for the service, which in turn
 * is built on the product repository, and the root route creates the page around that controller.
 * The company data and receipt settings services are only requested here, so the injector must
 * already be able to resolve them.
 */
#include "app/modules/relatorios/submodules/estoque_minimo/estoque_minimo_module.h"

#include "app/modules/relatorios/submodules/estoque_minimo/estoque_minimo_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void EstoqueMinimoModule::binds(modular::Binds &b) {
    b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
    b.lazySingleton<EstoqueMinimoService, IEstoqueMinimoService>(
        [](modular::Injector &i) { return std::make_shared<EstoqueMinimoService>(i.get<IProdutoRepositoryLocal>()); });
    b.lazySingleton<EstoqueMinimoController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<EstoqueMinimoController>(i.get<IEstoqueMinimoService>(), s);
    });
}

void EstoqueMinimoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<EstoqueMinimoController>(
            [](std::shared_ptr<EstoqueMinimoController> c) { return new EstoqueMinimoPage(std::move(c)); });
    });
}

/*
 * Wires the stock report together: the repository feeds the service, the service feeds the
 * controller, and the route builds the page around that controller. IDadosEmpresaService,
 * IConfigComprovantesService and ProdGrupoService are requested here but not bound here, so the
 * injector has to know them from elsewhere.
 */
#include "app/modules/relatorios/submodules/estoque/estoque_rel_module.h"

#include "app/modules/relatorios/submodules/estoque/estoque_rel_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void EstoqueRelModule::binds(modular::Binds &b) {
    b.lazySingleton<EstoqueRelRepositoryLocal, IEstoqueRelRepositoryLocal>();
    b.lazySingleton<EstoqueRelService, IEstoqueRelService>(
        [](modular::Injector &i) { return std::make_shared<EstoqueRelService>(i.get<IEstoqueRelRepositoryLocal>()); });
    // The company data and receipt settings travel in Servicos, which the controller hands on to
    // its base class.
    b.lazySingleton<EstoqueRelController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<EstoqueRelController>(i.get<IEstoqueRelService>(), s);
    });
}

void EstoqueRelModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<EstoqueRelController>([](std::shared_ptr<EstoqueRelController> c) {
            return new EstoqueRelPage(std::move(c), modular::Modular::get<ProdGrupoService>());
        });
    });
}

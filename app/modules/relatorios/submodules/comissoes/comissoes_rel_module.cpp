/*
 * Wires the commissions report as a chain: the repository feeds the service, the service feeds the
 * controller, and the "/" route builds the page on that controller.
 */
#include "app/modules/relatorios/submodules/comissoes/comissoes_rel_module.h"

#include "app/modules/relatorios/submodules/comissoes/comissoes_rel_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The company and receipt settings are the root's.
void ComissoesRelModule::binds(modular::Binds &b) {
    b.lazySingleton<ComissoesRelRepository, IComissoesRelRepository>();
    // The factories ask the injector for interfaces, so another implementation can be bound
    // without touching the service or the controller.
    b.lazySingleton<ComissoesRelService, IComissoesRelService>(
        [](modular::Injector &i) { return std::make_shared<ComissoesRelService>(i.get<IComissoesRelRepository>()); });
    b.lazySingleton<ComissoesRelController>([](modular::Injector &i) {
        // These two services are not bound in this module and must be resolvable from outside it.
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<ComissoesRelController>(i.get<IComissoesRelService>(), s);
    });
}

void ComissoesRelModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ComissoesRelController>(
            [](std::shared_ptr<ComissoesRelController> c) { return new ComissoesRelPage(std::move(c)); });
    });
}

/*
 * Wires up the receivables report: one method registers the settings repository and the controller
 * as lazy singletons, the other builds the page around that controller when its route opens.
 */
#include "app/modules/relatorios/submodules/contas_receber/contas_receber_module.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/submodules/contas_receber/contas_receber_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The receivables service is the root's (the dashboard's card reads it too),
// as are the company and receipt settings.
void ContasReceberModule::binds(modular::Binds &b) {
    b.lazySingleton<FinanceiroConfigRepositoryLocal>();
    b.lazySingleton<ContasReceberController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        auto financeiro = i.get<FinanceiroConfigRepositoryLocal>();
        // The function captures the repository's shared pointer, which keeps it alive, and calls
        // getFirst at each query, so the settings are not frozen when the controller is built.
        // tryGet lets the controller exist without an AppController.
        return std::make_shared<ContasReceberController>(
            i.get<IContasReceberService>(), [financeiro] { return financeiro->getFirst(); }, s, i.tryGet<AppController>());
    });
}

void ContasReceberModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ContasReceberController>([](std::shared_ptr<ContasReceberController> c) {
            return new ContasReceberPage(std::move(c), modular::Modular::tryGet<IDispositivoClienteService>());
        });
    });
}

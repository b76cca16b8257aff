/*
 * Wires the service fees report as a chain: the repository feeds the service, the service feeds
 * the controller, and the route opens the page on that controller.
 */
#include "app/modules/relatorios/submodules/taxas_por_atendimento/taxas_por_atendimento_module.h"

#include "app/modules/relatorios/submodules/taxas_por_atendimento/taxas_por_atendimento_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The company and receipt settings are the root's.
void TaxasPorAtendimentoModule::binds(modular::Binds &b) {
    // Registered under its interface, which is the type the service's factory asks for; the same
    // holds for the service and the controller.
    b.lazySingleton<TaxasPorAtendimentoRepositoryLocal, ITaxasPorAtendimentoRepositoryLocal>();
    b.lazySingleton<TaxasPorAtendimentoService, ITaxasPorAtendimentoService>([](modular::Injector &i) {
        return std::make_shared<TaxasPorAtendimentoService>(i.get<ITaxasPorAtendimentoRepositoryLocal>());
    });
    // The controller needs the fee service for its rows and these two settings services for the
    // base class.
    b.lazySingleton<TaxasPorAtendimentoController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<TaxasPorAtendimentoController>(i.get<ITaxasPorAtendimentoService>(), s);
    });
}

void TaxasPorAtendimentoModule::routes(modular::RouteTable &r) {
    // The route arguments are ignored: this page always starts from its own default filters.
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<TaxasPorAtendimentoController>(
            [](std::shared_ptr<TaxasPorAtendimentoController> c) { return new TaxasPorAtendimentoPage(std::move(c)); });
    });
}

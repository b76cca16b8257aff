/*
 * Wires the sales statement together: the bindings build the sale repository, the accounts
 * service, the sale service and the controller, each factory asking the injector for what it
 * needs. The accounts service and the sale service take the same repository type from the
 * injector, and the route passes the resulting controller to a new page.
 */
#include "app/modules/relatorios/submodules/vendas/vendas_rel_module.h"

#include "app/app_controller.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/relatorios/submodules/vendas/vendas_rel_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void VendasRelModule::binds(modular::Binds &b) {
    b.lazySingleton<VendaRepositoryLocal, IVendaRepositoryLocal>([](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    // The accounts service looks up sales through a callback. The callback holds a shared pointer
    // to the repository, so the repository lives at least as long as the callback.
    b.lazySingleton<ContaPagarReceberService, IContaPagarReceberService>([](modular::Injector &i) {
        auto vendas = i.get<VendaRepositoryLocal>();
        return std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                          [vendas](const QStringList &ids) { return vendas->getVendasById(ids); });
    });
    b.lazySingleton<VendaService, IVendaService>([](modular::Injector &i) {
        return std::make_shared<VendaService>(
            VendaService::Dependencias(i.get<VendaRepositoryLocal>(), i.get<ContaPagarReceberService>(), i.tryGet<INotaFiscalService>()));
    });
    b.lazySingleton<VendasRelController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<VendasRelController>(i.get<IVendaService>(), s, i.tryGet<AppController>());
    });
}

void VendasRelModule::routes(modular::RouteTable &r) {
    // The route's data goes on to the page, which uses it to preset the period.
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        return paginaComControlador<VendasRelController>([data = a.data](std::shared_ptr<VendasRelController> c) {
            return new VendasRelPage(std::move(c), modular::Modular::tryGet<IDispositivoClienteService>(), data);
        });
    });
}

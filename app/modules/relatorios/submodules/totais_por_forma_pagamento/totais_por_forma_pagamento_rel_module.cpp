/*
 * Wires the totals and operations screens: binds() says how the service and the two controllers
 * are built, and routes() maps two paths to pages that receive those controllers. The totals page
 * opens the second path and passes the chosen row as route data.
 */
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/totais_por_forma_pagamento_rel_module.h"

#include "app/app_controller.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/totais_por_forma_pagamento_rel_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void TotaisPorFormaPagamentoRelModule::binds(modular::Binds &b) {
    // The position in this list decides the order of operations within a payment form: top-ups,
    // withdrawals, then sales.
    b.lazySingleton<TotaisPorFormaPagamentoRelService, ITotaisPorFormaPagamentoRelService>([](modular::Injector &) {
        return std::make_shared<TotaisPorFormaPagamentoRelService>(std::vector<std::shared_ptr<IFechamentoCaixaOperacao>>{
            std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>(),
            VendaRepositoryLocal::criar()});
    });
    b.lazySingleton<TotaisPorFormaPagamentoRelController>([](modular::Injector &i) {
        // A weak reference keeps this controller from prolonging the life of AppController. The
        // company is read at each call, so data loaded after construction is still seen; if
        // AppController is gone or was never found, the result is nullopt and the receipt export
        // fails with its own message.
        std::weak_ptr<AppController> app = i.tryGet<AppController>();
        return std::make_shared<TotaisPorFormaPagamentoRelController>(
            i.get<ITotaisPorFormaPagamentoRelService>(), [app]() -> std::optional<DadosEmpresaDto> {
                auto a = app.lock();
                return a ? a->dadosEmpresa.value() : std::nullopt;
            });
    });
    b.lazySingleton<OperacoesPorFormaPagamentoRelController>([](modular::Injector &i) {
        // These services are needed here because this controller builds a full report, unlike the
        // totals controller.
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        return std::make_shared<OperacoesPorFormaPagamentoRelController>(s);
    });
}

void TotaisPorFormaPagamentoRelModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<TotaisPorFormaPagamentoRelController>([](std::shared_ptr<TotaisPorFormaPagamentoRelController> c) {
            return new TotaisPorFormaPagamentoRelPage(std::move(c), modular::Modular::tryGet<AppController>(),
                                                      modular::Modular::tryGet<IDispositivoClienteService>());
        });
    });
    // This path below the module's own must stay equal to kOperacoes in the totals page, or
    // tapping a row leads nowhere.
    r.child(QStringLiteral("/totais_por_forma_pagamento_operacoes"), [](const modular::RouteArgs &a) {
        return paginaComControlador<OperacoesPorFormaPagamentoRelController>(
            [data = a.data](std::shared_ptr<OperacoesPorFormaPagamentoRelController> c) {
                return new OperacoesPorFormaPagamentoRelPage(std::move(c), data);
            });
    });
}

/*
 * Wires up the receipt screen. The controller is built on the receivables service and that service
 * on the local repository, each lazily, so nothing exists until it is first asked for. The route
 * takes the optional live sale from its arguments and hands it, with a controller, to the page.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/recebimento_pagamento_module.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/modules/conta_pagar_receber/services/fontes_externas.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"
#include "platform/modular/route_data.h"

void RecebimentoPagamentoModule::binds(modular::Binds &b) {
    b.lazySingleton<ContaPagarReceberRepositoryLocal, IContaPagarReceberRepositoryLocal>();
    // The sales source is optional. Without a FonteVendasSimples the service receives an empty
    // BuscaVendas, and the controller below treats its terms source the same way.
    b.lazySingleton<ContaPagarReceberService, IContaPagarReceberService>([](modular::Injector &i) {
        const auto vendas = i.tryGet<FonteVendasSimples>();
        return std::make_shared<ContaPagarReceberService>(i.get<ContaPagarReceberRepositoryLocal>(),
                                                          vendas ? vendas->vendas : ContaPagarReceberService::BuscaVendas{});
    });
    b.lazySingleton<RecebimentoPagamentoController>([](modular::Injector &i) {
        const auto termos = i.tryGet<FonteTermosCrediario>();
        return std::make_shared<RecebimentoPagamentoController>(
            i.get<IContaPagarReceberService>(), termos ? termos->termos : std::function<TermosCrediarioDto()>{},
            i.get<IFechamentoCaixaService>());
    });
}

void RecebimentoPagamentoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        // Captured by value below, so the page builder does not need the route arguments to
        // outlive this call.
        const std::optional<VendaDto> venda = modular::routeData<VendaDto>(a.data);
        return paginaComControlador<RecebimentoPagamentoController>(
            [venda](auto c) { return new RecebimentoPagamentoPage(std::move(c), venda); });
    });
}

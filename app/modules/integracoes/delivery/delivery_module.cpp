/*
 * Wires the delivery board into the module system: binds registers the factories of its services
 * and controllers, and routes builds the two pages from what those factories give.
 * DeliveryController is the centre: its factory collects the sale, note, payment and iFood
 * services, pulls in DeliveryService and DeliveryPedidoController as it goes, and both pages
 * receive the result. A clock kept outside the bindings is copied into each controller as it is
 * built. A separate static entry lets code without a screen reload the board that is open.
 */
#include "app/modules/integracoes/delivery/delivery_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_quadro_aberto.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/integracoes/delivery/pages/pedido/delivery_pedido_page.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/i_integracoes_pedido_error_service.h"
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/services/venda_ordem_pagamento_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"

namespace {

// A static inside a function is built on first use, so the clock can be set or read at any moment
// of start-up. It starts empty.
std::function<QDateTime()> &agoraDosTestes() {
    static std::function<QDateTime()> agora;
    return agora;
}

}  // namespace

// The controller's factory copies this function when it runs, so a board already built keeps the
// clock it got. Set it before the controller is first asked for.
void DeliveryModule::setAgoraForTesting(std::function<QDateTime()> agora) { agoraDosTestes() = std::move(agora); }

// load is called directly, not queued, which is why the caller must be on the UI thread and why
// the catch can see what it throws.
void DeliveryModule::recarregarQuadroAberto() {
    try {
        if (auto c = delivery_quadro_aberto::controladorAberto()) c->load();
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), false);
    }
}

// Nothing is built here: a factory runs when its type is first asked for, and then asks the
// injector for what it needs. In the factories below, get marks what cannot be left out, while the
// result of tryGet may be empty, so code that uses those fields must test them.
void DeliveryModule::binds(modular::Binds &b) {
    // The board's own sale, till and product services, built as the counter builds them.
    PdvModule::bindsVendas(b);
    // The shop's delivery fees, which the counter's delivery payment page reads through the board.
    b.lazySingleton<TaxaDeliveryRepositoryLocal, ITaxaDeliveryRepositoryLocal>();
    b.lazySingleton<DeliveryPedidoController>();
    // The failed-imports list opened from the board.
    b.lazySingleton<IntegracoesPedidoErrorController>(&IntegracoesPedidoErrorController::criar);
    // Only the sale service and the sale repository are required. DeliveryService is built all the
    // same when receipts, accounts, notes, company data, sync or the app are absent.
    b.lazySingleton<DeliveryService, IDeliveryService>([](modular::Injector &i) {
        DeliveryService::Dependencias d;
        d.comprovantes = i.tryGet<IComprovanteService>();
        d.contasPagarReceber = i.tryGet<IContaPagarReceberService>();
        d.vendas = i.get<IVendaService>();
        d.notasFiscais = i.tryGet<INotaFiscalService>();
        d.dadosEmpresa = i.tryGet<IDadosEmpresaService>();
        d.configComprovantes = i.tryGet<IConfigComprovantesService>();
        d.vendaSinc = i.tryGet<IVendaSincService>();
        d.vendaRepository = i.get<IVendaRepositoryLocal>();
        d.app = i.tryGet<AppController>();
        return std::make_shared<DeliveryService>(std::move(d));
    });
    // Requires the iFood settings through get, so the controller's factory checks that they are
    // bound before it asks for this service.
    b.lazySingleton<MerchantIFoodService, IMerchantIFoodService>(
        [](modular::Injector &i) { return std::make_shared<MerchantIFoodService>(i.get<IConfiguracaoIFoodService>()); });
    b.lazySingleton<DeliveryController, IDeliveryPedidos>([](modular::Injector &i) {
        DeliveryController::Dependencias d;
        d.vendaService = i.get<IVendaService>();
        d.vendaRepository = i.get<IVendaRepositoryLocal>();
        d.configuracaoCatalogo = i.tryGet<IConfiguracaoCatalogoService>();
        d.configuracaoIFood = i.tryGet<IConfiguracaoIFoodService>();
        d.orderIFood = i.tryGet<IOrderIFoodService>();
        d.nfeConfig = i.tryGet<INfeConfigRepositoryLocal>();
        d.taxas = i.tryGet<ITaxaDeliveryRepositoryLocal>();
        d.notaFiscal = i.tryGet<INotaFiscalService>();
        d.fechamentoCaixa = i.tryGet<IFechamentoCaixaService>();
        d.dispositivos = i.tryGet<IDispositivoClienteService>();
        d.pedidosComErro = i.tryGet<IIntegracoesPedidoErrorService>();
        d.ordemPagamentoConfigPos = i.tryGet<IOrdemPagamentoConfigPosService>();
        d.ordemPagamentoApi = i.tryGet<IOrdemPagamentoApiService>();
        d.vendaOrdemPagamento = i.tryGet<IVendaOrdemPagamentoService>();
        d.pagamentoIntegradoPOS = i.tryGet<IPagamentoIntegradoPOSService>();
        d.configComprovantes = i.tryGet<IConfigComprovantesService>();
        d.comprovantes = i.tryGet<IComprovanteService>();
        d.clientes = i.tryGet<IClienteService>();
        d.deliveryService = i.get<IDeliveryService>();
        // The routes fetch this same singleton for the pages, so the board and the pages work on
        // one open-order store.
        d.pedidoController = i.get<DeliveryPedidoController>();
        d.vendaNotaFiscal = i.tryGet<IVendaNotaFiscalService>();
        d.produtos = i.tryGet<IProdutoService>();
        d.cidades = i.tryGet<ICidadeService>();
        d.app = i.tryGet<AppController>();
        d.agora = agoraDosTestes();
        // The store's block needs the iFood settings; a root without them shows none.
        if (i.tryGet<IConfiguracaoIFoodService>()) d.merchants = i.tryGet<IMerchantIFoodService>();
        // The callbacks keep their own handle to the service and go to it at each call, so the
        // pending count is not one frozen at build time. Without the service neither callback is
        // assigned.
        if (auto menu = i.tryGet<ISincronizacaoIFoodService>()) {
            d.sincronizarIFood = [menu] { menu->sincronizar(); };
            d.qtdSincronizacaoIFoodPendente = [menu] { return menu->quantidadeItensParaSincronizar(); };
        }
        // The sound controller is taken once, but modoHomologacao is read at each call, so a mode
        // changed after the board was built is still seen.
        if (d.app) {
            d.avisoSonoro = d.app->avisoSonoroController;
            d.modoHomologacao = [app = d.app] { return app->modoHomologacao.value(); };
        }
        return std::make_shared<DeliveryController>(std::move(d));
    });
}

// A page is made new at each opening while its controllers come from the injector, so state that
// must outlast a page belongs in the controllers.
void DeliveryModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return new DeliveryPage(modular::Modular::get<DeliveryController>(), modular::Modular::get<DeliveryPedidoController>(),
                                true);
    });
    r.child(QStringLiteral("visualizar"), [](const modular::RouteArgs &a) -> QWidget * {
        // The type must match exactly before the value is read. A route opened with a QString, or
        // with no data, gives a null pedido, and so does a VendaPtr that is itself null; all three
        // end in the exception below instead of a page without an order.
        const VendaPtr pedido = a.data.metaType() == QMetaType::fromType<VendaPtr>() ? a.data.value<VendaPtr>() : nullptr;
        if (!pedido) throw AppException(QStringLiteral("Tipo inválido para \"pedido\"."));
        return new DeliveryPedidoPage(pedido, modular::Modular::get<DeliveryController>(),
                                      modular::Modular::get<DeliveryPedidoController>());
    });
}

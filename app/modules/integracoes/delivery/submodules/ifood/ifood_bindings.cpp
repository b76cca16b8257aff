/*
 * Binds the iFood order service and the event poller as lazy singletons, then adds the bindings of
 * the menu push. Each factory fills a Dependencias struct, mostly from the injector, and moves it
 * into the new service. The poller asks the injector for the order service, so building the poller
 * builds that one too if nobody has yet. What the services need later, on the poller's worker, is
 * resolved up front and captured in callbacks, and the sound and the board reload are queued to
 * the application object's thread.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/ifood_bindings.h"
#include "app/modules/integracoes/delivery/delivery_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_quadro_aberto.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/configuracao_ifood_module.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QThread>

void registrarIFood(modular::Binds &b) {
    b.lazySingleton<OrderIFoodService, IOrderIFoodService>([](modular::Injector &i) {
        OrderIFoodService::Dependencias d;
        d.configuracao = i.get<IConfiguracaoIFoodService>();
        d.pedidosComErro = i.get<IntegracoesPedidoErrorRepositoryLocal>();
        // One sale repository serves the order service, the accounts service's lookup by ids and
        // the sale service below, so it has to be made before them.
        auto vendas = VendaRepositoryLocal::criar();
        d.vendas = vendas;
        // Its own sale service: status updates run on the poller's worker,
        // where the injector does not answer.
        auto contas = std::make_shared<ContaPagarReceberService>(
            std::make_shared<ContaPagarReceberRepositoryLocal>(),
            [vendas](const QStringList &ids) { return vendas->getVendasById(ids); });
        // The third dependency is passed as null, and the sync service may be missing as well,
        // because tryGet can come back empty.
        auto servico = std::make_shared<VendaService>(
            VendaService::Dependencias(vendas, contas, nullptr, i.tryGet<IVendaSincService>()));
        // The callback owns the sale service through its captured pointer and returns that same
        // instance at each call, without going back to the injector.
        d.vendaService = [servico]() -> std::shared_ptr<IVendaService> { return servico; };
        d.produtos = std::make_shared<ProdutoRepositoryLocal>();
        d.complementos = std::make_shared<ProdComplementoRepositoryLocal>();
        d.composicaoItens = std::make_shared<ProdComposicaoItemRepositoryLocal>();
        d.cidades = i.tryGet<ICidadeRepositoryLocal>();
        d.clientes = i.tryGet<IClienteService>();
        d.taxas = std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>(),
                                                       i.tryGet<ICadastroSincService<TaxaServicoDto>>());
        d.caixas = i.tryGet<IFechamentoCaixaService>();
        d.comprovantes = i.tryGet<IComprovanteService>();
        d.configComprovantes = i.tryGet<IConfigComprovantesService>();
        // Resolved here, while the injector can be used; the callback below keeps only the
        // pointer.
        auto base = i.get<IBaseCentralizadaService>();
        // Read anew at each call, so a later change of the first base record is picked up. With a
        // record holding device "A" and code 3 the result is {"A", 3}; with no record it is the
        // current device id and code 1; with no device id either, the "nobody polling" id takes
        // its place, still with code 1.
        d.dispositivo = [base]() -> std::pair<QString, int> {
            if (const auto b = base->getFirst()) return {b->idDispositivo, b->codigoDispositivo};
            return {BaseDtoFields::currentDeviceId().value_or(kIdDispositivoPollingIFoodNenhum), 1};
        };
        return std::make_shared<OrderIFoodService>(std::move(d));
    });
    b.lazySingleton<PollingIFoodService, IPollingIFoodService>([](modular::Injector &i) {
        PollingIFoodService::Dependencias d;
        d.configuracao = i.get<IConfiguracaoIFoodService>();
        d.baseCentralizada = i.get<IBaseCentralizadaService>();
        d.vendas = VendaRepositoryLocal::criar();
        d.pedidos = i.get<IOrderIFoodService>();
        // The poll runs on a worker; the sound belongs to the UI thread.
        d.avisoSonoro = [](bool continuo) {
            // Queued, so the poll goes on without waiting for the sound; continuo is captured by
            // value because the callback has returned by the time it is used.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [continuo] {
                    // Looked up when the sound is due, on the application's thread; with no
                    // controller there, nothing is played.
                    if (auto a = modular::Modular::tryGet<AppController>())
                        a->avisoSonoroController->play(continuo, EnumIntegrador::iFood);
                },
                Qt::QueuedConnection);
        };
        // Handed over as a plain function: unlike its two neighbours it adds no queued hop, so it
        // runs on the thread that calls it.
        d.excluirNoQuadro = &delivery_quadro_aberto::excluirCanceladoPeloIFood;
        d.recarregarQuadro = [] {
            // The reload runs once the application's event loop gets to it, after this callback
            // has returned.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { DeliveryModule::recarregarQuadroAberto(); },
                                      Qt::QueuedConnection);
        };
        return std::make_shared<PollingIFoodService>(std::move(d));
    });
    // The menu push, for the screens outside the iFood settings (the delivery board's notice).
    bindSincronizacaoIFood(b);
}

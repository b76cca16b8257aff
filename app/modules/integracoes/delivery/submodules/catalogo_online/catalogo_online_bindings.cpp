/*
 * Registers the settings, the failed-order records, the order import and the poller as lazy
 * singletons, each factory wiring its service from the others. The settings service must reach the
 * poller, while the poller needs the settings and the import; a process-wide weak reference breaks
 * that circle, filled when the poller is built and read when the settings ask for it. Sound
 * callbacks may start on a worker, so they hop to the UI thread and look up the application state
 * there.
 */
#include "app/modules/integracoes/delivery/submodules/catalogo_online/catalogo_online_bindings.h"
#include "app/modules/integracoes/delivery/delivery_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/polling_catalogo_online_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/mesas_comandas_module.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>

namespace {

// The application state, looked up when used: it is built from these services.
// The injector answers on the UI thread only.
std::shared_ptr<AppController> app() { return modular::Modular::tryGet<AppController>(); }

// The import and the cursor saves run on a worker: what needs the application
// state goes to the UI thread (now when already there).
void naInterface(std::function<void()> f) {
    // Without an application object there is no UI thread to hop to, so the work runs in place on
    // the calling thread.
    auto *a = QCoreApplication::instance();
    if (!a || QThread::currentThread() == a->thread()) {
        f();
        return;
    }
    // Queued: the caller goes on without waiting, and the work runs when the UI event loop turns.
    // The function must therefore own what it uses, with no references to the caller's locals.
    QMetaObject::invokeMethod(a, std::move(f), Qt::QueuedConnection);
}

// The run's poller, kept by its factory so that a worker saving the settings
// reaches it without the injector.
struct PollerDaExecucao {
    // Guards `poller`, which the factory writes and workers read; a weak_ptr object may not be
    // assigned and locked at the same time from two threads.
    std::mutex mutex;
    // Weak, so this static never keeps the poller alive after its owners let go. It yields null
    // before the poller is built and after it is destroyed.
    std::weak_ptr<IPollingCatalogoOnlineService> poller;
};
PollerDaExecucao &pollerDaExecucao() {
    // A function-local static is built at the first call, and the language makes that first call
    // safe between threads.
    static PollerDaExecucao p;
    return p;
}

}  // namespace

void registrarCatalogoOnline(modular::Binds &b) {
    // iFood rows are read by the iFood order record.
    b.lazySingleton<IntegracoesPedidoErrorRepositoryLocal>(
        [](modular::Injector &) { return std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado); });
    // Uses the same repository instance that the import below receives, so the service works on
    // the records the import is given to write to.
    b.lazySingleton<IntegracoesPedidoErrorService, IIntegracoesPedidoErrorService>([](modular::Injector &i) {
        return std::make_shared<IntegracoesPedidoErrorService>(i.get<IntegracoesPedidoErrorRepositoryLocal>());
    });

    b.lazySingleton<ConfiguracaoCatalogoRepositoryLocal>();
    // Registered under the class as well as the interface, because the settings service below asks
    // for the concrete class.
    b.lazySingleton<ConfiguracaoCatalogoFormasPagamentoService, IConfiguracaoCatalogoFormasPagamentoService>(
        [](modular::Injector &i) {
            return std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(i.get<ConfiguracaoCatalogoRepositoryLocal>());
        });
    // Three types lead to one instance, so the settings screen, the import and any reader of
    // IMenuDigitalConfigSource share the same object.
    b.lazySingleton<ConfiguracaoCatalogoService, IConfiguracaoCatalogoService, IMenuDigitalConfigSource>(
        [](modular::Injector &i) {
            ConfiguracaoCatalogoService::Contexto c;
            // The company service is resolved once, while the factory runs; the company itself is
            // read again at each call, so later changes are seen.
            auto empresa = i.get<IDadosEmpresaService>();
            c.dadosEmpresa = [empresa] { return empresa->getFirst(); };
            c.pararAvisoSonoroCatalogo = [] {
                // The application state is looked up inside the hopped function, not before it,
                // since the injector answers on the UI thread only.
                naInterface([] {
                    if (auto a = app()) a->avisoSonoroController->stop(EnumIntegrador::catalogoOnline, true);
                });
            };
            // The poller is looked up at each call and not resolved here: its factory asks for
            // this very settings service, so resolving it now would make the two factories call
            // each other. The caller must accept null.
            c.polling = []() -> std::shared_ptr<IPollingCatalogoOnlineService> {
                auto &p = pollerDaExecucao();
                // The mutex covers only the promotion to a shared pointer. The returned pointer
                // then keeps the poller alive while the caller uses it, with the mutex already
                // released.
                std::lock_guard lock(p.mutex);
                return p.poller.lock();
            };
            return std::make_shared<ConfiguracaoCatalogoService>(
                i.get<ConfiguracaoCatalogoRepositoryLocal>(), i.get<ConfiguracaoCatalogoFormasPagamentoService>(),
                std::dynamic_pointer_cast<ProdutoService>(i.get<IProdutoService>()), std::move(c),
                i.tryGet<ICadastroSincService<ConfiguracaoCatalogoDto>>());
        });

    // The import: one instance for the run, which the counter uses too.
    b.lazySingleton<PedidoCatalogoOnlineMenuDigitalService, IPedidoCatalogoOnlineMenuDigitalService>(
        [](modular::Injector &i) {
            PedidoCatalogoOnlineMenuDigitalService::Dependencias d;
            // The import needs the concrete product class; the cast gives null if IProdutoService
            // is bound to some other implementation.
            d.produtos = std::dynamic_pointer_cast<ProdutoService>(i.get<IProdutoService>());
            d.configuracaoCatalogo = i.get<IConfiguracaoCatalogoService>();
            // This service is built here with its own repositories, not taken from the injector,
            // so the import holds a separate instance.
            d.vendaAtendimento = std::make_shared<VendaAtendimentoService>(std::make_shared<VendaAtendimentoRepository>(),
                                                                           i.tryGet<IVendaAtendimentoSincService>(),
                                                                           std::make_shared<TaxaServicoRepositoryLocal>());
            // Dependencies asked for with tryGet may be absent and arrive null, unlike those asked
            // for with get.
            d.vendaSinc = i.tryGet<IVendaSincService>();
            d.vendas = VendaRepositoryLocal::criar();
            d.mesas = std::make_shared<MesaConfigRepositoryLocal>();
            d.comandas = std::make_shared<ComandaConfigRepositoryLocal>();
            d.configMesasComandas = i.tryGet<IConfigMesasComandasService>();
            d.comprovantes = i.tryGet<IComprovanteService>();
            d.configComprovantes = i.tryGet<IConfigComprovantesService>();
            d.pedidosComErro = i.get<IntegracoesPedidoErrorRepositoryLocal>();
            d.clientes = i.tryGet<IClienteService>();
            d.cidades = i.tryGet<ICidadeRepositoryLocal>();
            // Read at each call, so a token saved during the run is picked up. No service, no
            // settings and an empty token all count as no token.
            d.tokenContaDigital = []() -> std::optional<QString> {
                auto contas = modular::Modular::tryGet<IContaDigitalConfigService>();
                const auto config = contas ? contas->getFirst() : std::nullopt;
                if (!config || config->token.isEmpty()) return std::nullopt;
                return config->token;
            };
            auto base = i.get<IBaseCentralizadaService>();
            // The stored base record gives the device id and code. Without one, the id falls back
            // to the current device id, or to kIdDispositivoPollingNenhum when there is none
            // either, and the code is 1.
            d.dispositivo = [base] {
                const auto b = base->getFirst();
                if (b) return PedidoCatalogoOnlineMenuDigitalService::Dispositivo{b->idDispositivo, b->codigoDispositivo};
                return PedidoCatalogoOnlineMenuDigitalService::Dispositivo{
                    BaseDtoFields::currentDeviceId().value_or(kIdDispositivoPollingNenhum), 1};
            };
            d.avisoSonoro = [](bool continuo) {
                // `continuo` is copied, because the queued call may run after the import has
                // already moved on.
                naInterface([continuo] {
                    if (auto a = app()) a->avisoSonoroController->play(continuo, EnumIntegrador::catalogoOnline);
                });
            };
            return std::make_shared<PedidoCatalogoOnlineMenuDigitalService>(std::move(d));
        });

    // The poller: held by the application state, started by the dashboard.
    b.lazySingleton<PollingCatalogoOnlineService, IPollingCatalogoOnlineService>([](modular::Injector &i) {
        PollingCatalogoOnlineService::Dependencias d;
        d.configuracaoCatalogo = i.get<IConfiguracaoCatalogoService>();
        d.importacao = i.get<IPedidoCatalogoOnlineMenuDigitalService>();
        d.baseCentralizada = i.get<IBaseCentralizadaService>();
        // The poller calls this on the UI thread after a cycle that did not fail, which is what
        // allows the direct injector lookups here.
        d.atualizarQuadros = [] {
            DeliveryModule::recarregarQuadroAberto();
            // Only an open tables board recounts its failed digital-menu orders.
            if (!modular::Modular::injector().isStarted<MesasComandasModule>()) return;
            if (auto c = modular::Modular::tryGet<MesasComandasController>()) c->getQtdPedidosComErro();
        };
        auto poller = std::make_shared<PollingCatalogoOnlineService>(std::move(d));
        // The weak reference is stored before the poller is handed out, so whoever holds the
        // poller can count on the settings service finding it too.
        auto &p = pollerDaExecucao();
        std::lock_guard lock(p.mutex);
        p.poller = poller;
        return poller;
    });
}

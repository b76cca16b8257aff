/*
 * Wires the tables board together: binds its repositories, services and controller in the injector
 * and declares its routes. Opening the board's route asks for the controller, whose factory asks
 * for the services, whose factories ask for the repositories. Because the bindings are singletons,
 * the controller and the services work on shared instances. Dependencies taken with get are
 * required, while those taken with tryGet may be absent, and the objects are built without them.
 */
#include "app/modules/mesas_comandas/mesas_comandas_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/finalizar_atendimentos_module.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "platform/modular/modular.h"

void MesasComandasModule::binds(modular::Binds &b) {
    // The first type is the class that gets built, the second the interface it also answers to.
    // The factories below rely on both forms, asking for repositories mostly by class and for
    // services mostly by interface, so dropping either type from a binding can break a lookup
    // further down.
    b.lazySingleton<MesaComandaRepository, IMesaComandaRepository>();
    b.lazySingleton<VendaItemTransferenciaRepositoryLocal>();
    // The board's sales with every child the counter stores: the service
    // record, fees, payment orders and each line's transfer record. A bare
    // repository here read a table sale without its service.
    b.lazySingleton<VendaRepositoryLocal, IVendaRepositoryLocal>(
        [](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    b.lazySingleton<VendaAtendimentoRepository, IVendaAtendimentoRepository>();
    b.lazySingleton<TaxaServicoRepositoryLocal, ITaxaServicoRepositoryLocal>();
    b.lazySingleton<MesaConfigRepositoryLocal, IMesaConfigRepositoryLocal>();
    b.lazySingleton<ComandaConfigRepositoryLocal, IComandaConfigRepositoryLocal>();
    b.lazySingleton<MesaConfigService, IMesaConfigService>([](modular::Injector &i) {
        // With no register sync bound, tryGet yields null and the table service is still created
        // on its local repository alone.
        return std::make_shared<MesaConfigService>(i.get<MesaConfigRepositoryLocal>(),
                                                   i.tryGet<ICadastroSincService<MesaConfigDto>>());
    });
    b.lazySingleton<ComandaConfigService, IComandaConfigService>([](modular::Injector &i) {
        return std::make_shared<ComandaConfigService>(i.get<ComandaConfigRepositoryLocal>(),
                                                      i.tryGet<ICadastroSincService<ComandaConfigDto>>());
    });
    b.lazySingleton<VendaAtendimentoService, IVendaAtendimentoService>([](modular::Injector &i) {
        return std::make_shared<VendaAtendimentoService>(i.get<VendaAtendimentoRepository>(),
                                                         i.tryGet<IVendaAtendimentoSincService>(),
                                                         i.get<TaxaServicoRepositoryLocal>());
    });
    // Sales are reached through a small lookup function instead of the sales service, because
    // VendaService takes this service in its own factory. Asking for IVendaService here would make
    // the two factories call each other.
    b.lazySingleton<ContaPagarReceberService>([](modular::Injector &i) {
        auto vendas = i.get<VendaRepositoryLocal>();
        // The lambda holds its own shared pointer to the sales repository, so the lookup stays
        // usable for as long as this service lives.
        return std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                          [vendas](const QStringList &ids) {
                                                              std::vector<VendaDto> r;
                                                              // Ids without a sale are skipped, so the result can
                                                              // be shorter than the request: for A, B and C with B
                                                              // missing, it holds A and then C. Callers must match
                                                              // by id, not by position. Each id costs one read,
                                                              // and a repeated id yields its sale twice.
                                                              for (const QString &id : ids)
                                                                  if (auto v = vendas->getById(id)) r.push_back(*v);
                                                              return r;
                                                          });
    });
    b.lazySingleton<VendaService, IVendaService>([](modular::Injector &i) {
        return std::make_shared<VendaService>(VendaService::Dependencias(
            i.get<VendaRepositoryLocal>(), i.get<ContaPagarReceberService>(), nullptr, i.tryGet<IVendaSincService>(),
            i.get<VendaItemTransferenciaRepositoryLocal>()));
    });
    b.lazySingleton<OrdemPagamentoApiService, IOrdemPagamentoApiService>();
    b.lazySingleton<OrdemPagamentoConfigPosService, IOrdemPagamentoConfigPosService>([](modular::Injector &i) {
        // This repository is created in place and not bound, so other factories reach its data
        // through the service.
        return std::make_shared<OrdemPagamentoConfigPosService>(std::make_shared<OrdemPagamentoConfigPosRepositoryLocal>(),
                                                                i.tryGet<IOrdemPagamentoConfigPosSincService>());
    });
    b.lazySingleton<MesaComandaService, IMesaComandaService>([](modular::Injector &i) {
        MesaComandaService::Dependencias d;
        d.repository = i.get<MesaComandaRepository>();
        // The same repository instance that VendaService receives, so both read and write sales
        // with the same set of children.
        d.vendaRepository = i.get<VendaRepositoryLocal>();
        d.vendaAtendimentoService = i.get<IVendaAtendimentoService>();
        d.ordemPagamentoApiService = i.get<IOrdemPagamentoApiService>();
        d.vendaService = i.get<IVendaService>();
        d.ordemPagamentoConfigPosService = i.get<IOrdemPagamentoConfigPosService>();
        d.mesaConfigService = i.get<IMesaConfigService>();
        d.mesaConfigRepository = i.get<MesaConfigRepositoryLocal>();
        // The cloud parts are assigned only when bound; otherwise the fields keep the defaults
        // that Dependencias gives them.
        if (auto nuvem = i.tryGet<IMesaComandaNuvem>()) d.nuvem = nuvem;
        if (auto sinc = i.tryGet<IVendaSincService>()) d.vendaSinc = sinc;
        // Only the settings reader is taken from the context. It is copied out as a function, so
        // it is called when the settings are needed rather than read once here.
        const auto contexto = MesasComandasContexto::de(i.tryGet<AppController>());
        d.configMesasComandas = contexto.configMesasComandas;
        // The checks run off the screen's thread: sync's state as any thread
        // reads it (the default), not the screen's store.
        return std::make_shared<MesaComandaService>(std::move(d));
    });
    // The failed digital-menu orders' list: one instance for every opening from the board.
    b.lazySingleton<IntegracoesPedidoErrorController>(&IntegracoesPedidoErrorController::criar);
    b.lazySingleton<MesasComandasController>([](modular::Injector &i) {
        // ganchos is not set, so the controller gets the real dialogs and routes from
        // MesasComandasGanchos::padrao().
        MesasComandasController::Dependencias d;
        d.mesaComandaService = i.get<IMesaComandaService>();
        d.vendaAtendimentoService = i.get<IVendaAtendimentoService>();
        d.comandaConfigService = i.get<IComandaConfigService>();
        // Failed orders, receipts and receipt settings are optional here: the board is still built
        // when their services are not bound.
        d.integracoesPedidoErrorService = i.tryGet<IIntegracoesPedidoErrorService>();
        d.comprovanteService = i.tryGet<IComprovanteService>();
        d.contexto = MesasComandasContexto::de(i.tryGet<AppController>());
        d.configComprovantesService = i.tryGet<IConfigComprovantesService>();
        return std::make_shared<MesasComandasController>(std::move(d));
    });
}

void MesasComandasModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        // The controller is looked up when the route is opened, not when routes are declared, so
        // declaring them builds nothing.
        return new MesasComandasPage(modular::Modular::get<MesasComandasController>(), true);
    });
    // The abrirFinalizarComandas hook pushes /mesas_comandas/finalizar_comandas, so this path and
    // the prefix the module is mounted under must change together with it.
    r.module(QStringLiteral("/finalizar_comandas"), std::make_shared<FinalizarAtendimentosModule>());
}

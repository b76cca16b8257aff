/*
 * Binds what the fiscal menu needs and gives its page the module's root route. Data flows from the
 * repository to the service and from there to the controllers, each layer asking the injector for
 * the interface of the one below. Repository and service are registered as lazy singletons, the
 * controllers as factories. The repository, the service and the register controller all take the
 * time from the same clock function.
 */
#include "app/modules/administrativo/paf/paf_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/seletor_produtos_rota.h"
#include "app/modules/administrativo/paf/controllers/identificacao_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/controllers/mesas_abertas_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/controllers/registro_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/controllers/transferencia_entre_mesas_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/controllers/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/pages/menu_fiscal_page.h"
#include "app/modules/administrativo/paf/paf_relogio.h"
#include "app/modules/administrativo/paf/repositories/registros_paf_nfce_repository.h"
#include "app/modules/administrativo/paf/services/registros_paf_nfce_service.h"
#include "platform/modular/modular.h"

void PAFModule::binds(modular::Binds &b) {
    b.lazySingleton<RegistroPAFNFCeRepository, IRegistrosPAFNFCeRepository>([](modular::Injector &) {
        // The context holds the application controller weakly. While there is none, the company
        // data read as absent and the version as empty text.
        auto contexto = ContextoRegistrosPAFNFCe::doApp(modular::Modular::tryGet<AppController>());
        // Replaces the system clock that doApp sets. The function is called anew for each reading,
        // so a clock set later also reaches a repository that is already built.
        contexto.agora = &paf_relogio::agora;
        return std::make_shared<RegistroPAFNFCeRepository>(std::move(contexto));
    });
    b.lazySingleton<RegistroPAFNFCeService, IRegistroPAFNFCeService>([](modular::Injector &i) {
        auto contexto = ContextoRegistroPAFNFCeService::doApp(modular::Modular::tryGet<AppController>());
        // Must be the clock the repository uses, or one operation could carry two different dates.
        contexto.agora = &paf_relogio::agora;
        return std::make_shared<RegistroPAFNFCeService>(i.get<IRegistrosPAFNFCeRepository>(), std::move(contexto));
    });
    b.factory<RegistroPAFNFCeController>([](modular::Injector &i) {
        // The product picker and the clock go in as plain functions, so either can be replaced
        // here without touching the controller.
        return std::make_shared<RegistroPAFNFCeController>(
            i.get<IRegistroPAFNFCeService>(),
            [](const QString &titulo, const QString &texto, const std::vector<ProdutoDto> &selecionados) {
                return selecionarProdutosNaRota(titulo, texto, selecionados, true);
            },
            &paf_relogio::agora);
    });
    b.factory<MesasAbertasPAFNFCeController>([](modular::Injector &i) {
        return std::make_shared<MesasAbertasPAFNFCeController>(i.get<IRegistroPAFNFCeService>(), i.get<IComprovanteService>(),
                                                               i.get<IConfigComprovantesService>());
    });
    b.factory<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(
        [](modular::Injector &i) { return std::make_shared<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(i.get<IRegistroPAFNFCeService>()); });
    b.factory<IdentificacaoPAFNFCeController>(
        [](modular::Injector &i) { return std::make_shared<IdentificacaoPAFNFCeController>(i.get<IRegistroPAFNFCeService>()); });
    b.factory<TransferenciaEntreMesasPAFNFCeController>([](modular::Injector &i) {
        return std::make_shared<TransferenciaEntreMesasPAFNFCeController>(i.get<IRegistroPAFNFCeService>(), i.get<IComprovanteService>(),
                                                                          i.get<IConfigComprovantesService>());
    });
}

void PAFModule::routes(modular::RouteTable &r) {
    // Each call builds a new page, so no page state carries over from one visit to the next.
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new MenuFiscalPage; });
}

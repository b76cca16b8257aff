/*
 * Registers the dashboard's repositories, services and controllers, and builds its one route, "/",
 * from them. Each factory pulls what it needs from the injector when it runs, so the order of the
 * registrations carries no meaning; what matters is that a type is bound by the time it is asked
 * for. AppController, IDadosEmpresaService, INfeConfigService and several others are asked for but
 * not bound here, so the root or another module has to supply them. Where a collaborator may be
 * absent, the factory uses tryGet and either passes a null on or puts a local object in its place.
 */
#include "app/modules/dashboard/dashboard_module.h"

#include "app/app_controller.h"
#include "app/modules/dashboard/dashboard_manager.h"
#include "app/modules/dashboard/dashboard_page.h"
#include "app/modules/dashboard/dialogs/certificado_digital_disponivel_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "platform/modular/modular.h"


namespace {

// A binding of the root (or of a module started before) when there is one,
// else this module's stand-in.
template <class I, class Vazio>
std::shared_ptr<I> ouVazio(modular::Injector &i) {
    // The fallback is made on the spot and not registered, so a second call would give a second
    // object. Callers get a usable pointer either way and need no null check.
    if (auto s = i.tryGet<I>()) return s;
    return std::make_shared<Vazio>();
}

}  // namespace

void DashboardModule::binds(modular::Binds &b) {
    // Repositories.
    b.lazySingleton<VendaRepositoryLocal>([](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    // Bound with an interface beside the class: the DashboardService factory asks for this one by
    // its interface, while the FechamentoCaixaService factory asks for its repositories by class.
    b.lazySingleton<NotaFiscalRepositoryLocal, INotaFiscalRepositoryLocal>();
    b.lazySingleton<FechamentoCaixaRepositoryLocal>();
    b.lazySingleton<SuprimentoRepositoryLocal>();
    b.lazySingleton<SangriaRepositoryLocal>();
    b.lazySingleton<ContaDigitalConfigRepositoryLocal, IContaDigitalConfigRepository>();

    // Services.
    b.lazySingleton<DashboardService, IDashboardService>([](modular::Injector &i) {
        // A repository already bound is reused. Without one, a local repository is made that just
        // this service holds; it does not become a binding others can get.
        auto numerosUsados = i.tryGet<INotaFiscalNumeroUsadoRepository>();
        if (!numerosUsados) numerosUsados = std::make_shared<NotaFiscalNumeroUsadoRepositoryLocal>();
        return std::make_shared<DashboardService>(i.get<VendaRepositoryLocal>(), i.get<IProdutoRepositoryLocal>(),
                                                  i.get<INotaFiscalRepositoryLocal>(), numerosUsados);
    });
    b.lazySingleton<ConfiguracoesPendentesNFeService, IConfiguracoesPendentesNFeService>([](modular::Injector &i) {
        return std::make_shared<ConfiguracoesPendentesNFeService>(i.get<IDadosEmpresaService>(),
                                                                  i.get<IConfiguracaoFiscalService>(),
                                                                  i.get<INfeConfigService>());
    });
    b.lazySingleton<FechamentoCaixaService, IFechamentoCaixaService>([](modular::Injector &i) {
        // Deposits and withdrawals are fixed sources. Sales join as a third source only when some
        // module binds IFechamentoCaixaOperacao; otherwise the list keeps its two entries and no
        // null is put in it.
        FechamentoCaixaService::Fontes fontes{i.get<SuprimentoRepositoryLocal>(), i.get<SangriaRepositoryLocal>()};
        if (auto vendas = i.tryGet<IFechamentoCaixaOperacao>()) fontes.push_back(vendas);
        return std::make_shared<FechamentoCaixaService>(i.get<FechamentoCaixaRepositoryLocal>(), fontes);
    });
    b.lazySingleton<TransacaoPendenteService, ITransacaoPendenteService>();
    b.lazySingleton<ContaDigitalConfigService, IContaDigitalConfigService>([](modular::Injector &i) {
        // The first two arguments are required. The last two come from tryGet and are null when
        // nothing is bound, so the service has to allow for that.
        return std::make_shared<ContaDigitalConfigService>(
            i.get<ContaDigitalConfigRepositoryLocal>(), i.get<IDadosEmpresaService>(),
            i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>(),
            i.tryGet<IContaDigitalConfigSincService>());
    });
    b.lazySingleton<CertificadoDigitalApiService, ICertificadoDigitalApiService>();

    // Controllers.
    b.lazySingleton<DashboardController>([](modular::Injector &i) {
        // Three kinds of dependency meet here: get for what must exist, ouVazio for the iFood
        // polling and the cloud password, which are therefore never null, and a bare tryGet for
        // the online catalogue polling, which may be.
        DashboardController::Servicos s;
        s.app = i.get<AppController>();
        s.nfeConfig = i.get<INfeConfigService>();
        s.transacaoPendente = i.get<ITransacaoPendenteService>();
        s.contaDigital = i.get<IContaDigitalConfigService>();
        s.pollingIFood = ouVazio<IPollingIFoodService, PollingIFoodServiceVazio>(i);
        s.pollingCatalogoOnline = i.tryGet<IPollingCatalogoOnlineService>();
        s.senhaCloud = ouVazio<IAtualizaSenhaCloudService, AtualizaSenhaCloudServiceVazio>(i);
        return std::make_shared<DashboardController>(std::move(s));
    });
    b.lazySingleton<ContaDigitalCardController>([](modular::Injector &i) {
        return std::make_shared<ContaDigitalCardController>(i.get<IContaDigitalConfigService>());
    });
    b.lazySingleton<TotaisCaixaAtualCardController>([](modular::Injector &i) {
        return std::make_shared<TotaisCaixaAtualCardController>(i.get<IFechamentoCaixaService>(), i.get<AppController>());
    });
    b.lazySingleton<TotalAReceberCardController>([](modular::Injector &i) {
        return std::make_shared<TotalAReceberCardController>(i.get<IContasReceberService>());
    });
    b.lazySingleton<TotalVendasHojeCardController>(
        [](modular::Injector &i) { return std::make_shared<TotalVendasHojeCardController>(i.get<IDashboardService>()); });
    b.lazySingleton<DashboardAlertasController>([](modular::Injector &i) {
        return std::make_shared<DashboardAlertasController>(i.get<IDashboardService>(), i.get<AppController>());
    });
    b.lazySingleton<AvisoConfigNFCePendenteController>([](modular::Injector &i) {
        return std::make_shared<AvisoConfigNFCePendenteController>(i.get<IConfiguracoesPendentesNFeService>(),
                                                                   i.get<AppController>());
    });
    b.lazySingleton<CertificadoDigitalDisponivelController>([](modular::Injector &i) {
        return std::make_shared<CertificadoDigitalDisponivelController>(i.get<AppController>(), i.get<INfeConfigService>(),
                                                                        i.get<ICertificadoDigitalApiService>());
    });
}

void DashboardModule::routes(modular::RouteTable &r) {
    // Opening the route makes a new manager and page but takes the controllers from the injector.
    // As singletons they can carry their state from one opening of the dashboard to the next.
    r.child("/", [](const modular::RouteArgs &) {
        auto &i = modular::Modular::injector();
        DashboardManager::Controllers c;
        c.controller = i.get<DashboardController>();
        c.contaDigitalCard = i.get<ContaDigitalCardController>();
        c.totaisCaixaAtualCard = i.get<TotaisCaixaAtualCardController>();
        c.totalAReceberCard = i.get<TotalAReceberCardController>();
        c.totalVendasHojeCard = i.get<TotalVendasHojeCardController>();
        c.alertas = i.get<DashboardAlertasController>();
        c.aviso = i.get<AvisoConfigNFCePendenteController>();
        // Made without a parent because the route hands it back to its caller. The page needs no
        // separate owner: setPage() adds it to the manager's layout, which makes it the manager's
        // child.
        auto *manager = new DashboardManager(std::move(c), i.get<AppController>());
        auto *page = new DashboardPage(i.get<CertificadoDigitalDisponivelController>(), i.get<ICertificadoDigitalApiService>());
        // Has to come before iniciar(), which finds the manager by walking up the page's parents
        // and throws when there is none.
        manager->setPage(page);
        // The start sequence, right after the page is in place and before it is shown.
        page->iniciar();
        return manager;
    });
}

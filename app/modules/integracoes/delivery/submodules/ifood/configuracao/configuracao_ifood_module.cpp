/*
 * Registers what the iFood settings and menu screens run on (the local tables, the product
 * services over them, the iFood services and the two screen controllers) and maps two routes to
 * the pages. Each factory receives the injector and asks it for its own dependencies, with
 * IConfiguracaoIFoodService common to the iFood services. What is asked for with get has to be
 * bound by someone; what is asked for with tryGet is optional, and the code that receives it has
 * to cope with its absence. ConfiguracaoIFoodModule::binds joins the two groups of bindings, since
 * bindSincronizacaoIFood brings no tables of its own.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/configuracao_ifood_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_pizza_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The caller must also bind IConfiguracaoIFoodService, the product tables and the product services
// requested below; binds() gets them from bindCadastrosLocais. The order of registration doesn't
// follow the dependencies: the factory of SincronizacaoIFoodService asks for ICatalogIFoodService,
// which is registered after it. That works because a factory looks up its needs when it runs, not
// when it is registered. Keep the dependencies one-way, as two factories that ask for each other
// could not be resolved.
void bindSincronizacaoIFood(modular::Binds &b) {
    using modular::Injector;
    b.lazySingleton<CategoriaIFoodService, ICategoriaIFoodService>([](Injector &i) {
        return std::make_shared<CategoriaIFoodService>(i.get<IConfiguracaoIFoodService>(), i.get<ProdGrupoService>());
    });
    b.lazySingleton<ItemIFoodService, IItemIFoodService>(
        [](Injector &i) { return std::make_shared<ItemIFoodService>(i.get<IConfiguracaoIFoodService>()); });
    // ItemIFoodService is requested here by its concrete class and not by IItemIFoodService, so
    // its binding has to answer under the class name too. Dropping the first template argument's
    // key there would break this factory.
    b.lazySingleton<ProdutoIFoodService, IProdutoIFoodService>([](Injector &i) {
        return std::make_shared<ProdutoIFoodService>(i.get<IConfiguracaoIFoodService>(), i.get<IProdutoService>(),
                                                     i.get<ItemIFoodService>(), i.get<ProdFotoService>());
    });
    b.lazySingleton<ItemComplementoIFoodService, IItemComplementoIFoodService>([](Injector &i) {
        return std::make_shared<ItemComplementoIFoodService>(i.get<IConfiguracaoIFoodService>(), i.get<IProdutoIFoodService>());
    });
    // Last link of a chain: complements need the complement items service, which in turn needs
    // IProdutoIFoodService. Building this one therefore builds the product service as well.
    b.lazySingleton<ComplementoIFoodService, IComplementoIFoodService>([](Injector &i) {
        return std::make_shared<ComplementoIFoodService>(i.get<IConfiguracaoIFoodService>(), i.get<ProdComplementoRepositoryLocal>(),
                                                         i.get<IItemComplementoIFoodService>());
    });
    b.lazySingleton<ProdutoPizzaIFoodService, IProdutoPizzaIFoodService>([](Injector &i) {
        return std::make_shared<ProdutoPizzaIFoodService>(i.get<IConfiguracaoIFoodService>(), i.get<IProdutoService>(),
                                                          i.get<ProdGrupoService>());
    });
    b.lazySingleton<SyncIFoodWorker, ISyncIFoodWorker>([](Injector &i) {
        return std::make_shared<SyncIFoodWorker>(i.get<IConfiguracaoIFoodService>(), i.get<ICategoriaIFoodService>(),
                                                 i.get<IProdutoIFoodService>(), i.get<IProdutoPizzaIFoodService>(),
                                                 i.get<IComplementoIFoodService>());
    });
    b.lazySingleton<VersaoIFoodService, IVersaoIFoodService>(
        [](Injector &i) { return std::make_shared<VersaoIFoodService>(i.get<IConfiguracaoIFoodService>()); });
    // The dependencies travel in a struct filled field by field, so each one is matched by name
    // and a new one can't shift the others as in a long argument list. A field left unassigned
    // here still compiles, so add the line together with the field.
    b.lazySingleton<SincronizacaoIFoodService, ISincronizacaoIFoodService>([](Injector &i) {
        SincronizacaoIFoodService::Dependencias d;
        d.fila = i.get<ISincronizacaoIFoodRepositoryLocal>();
        d.worker = i.get<ISyncIFoodWorker>();
        d.grupos = i.get<ProdGrupoRepositoryLocal>();
        d.produtos = i.get<ProdutoRepositoryLocal>();
        d.complementos = i.get<ProdComplementoRepositoryLocal>();
        // Optional, unlike its neighbours: a caller of bindSincronizacaoIFood that didn't bind
        // this table gets a repository made on the spot. With bindCadastrosLocais in place the
        // bound one is used.
        auto itens = i.tryGet<ProdComplementoItemRepositoryLocal>();
        d.itensComplemento = itens ? itens : std::make_shared<ProdComplementoItemRepositoryLocal>();
        d.composicao = i.get<IProdComposicaoItemRepositoryLocal>();
        d.produtoIFood = i.get<IProdutoIFoodService>();
        d.pizzaIFood = i.get<IProdutoPizzaIFoodService>();
        d.categoriaIFood = i.get<ICategoriaIFoodService>();
        d.complementoIFood = i.get<IComplementoIFoodService>();
        d.versao = i.get<IVersaoIFoodService>();
        d.catalog = i.get<ICatalogIFoodService>();
        d.configuracao = i.get<IConfiguracaoIFoodService>();
        return std::make_shared<SincronizacaoIFoodService>(std::move(d));
    });
    b.lazySingleton<CatalogIFoodService, ICatalogIFoodService>(
        [](Injector &i) { return std::make_shared<CatalogIFoodService>(i.get<IConfiguracaoIFoodService>()); });
}

namespace {
// The tables and product services the menu push reads, over the root's
// cloud sync services.
void bindCadastrosLocais(modular::Binds &b) {
    using modular::Injector;
    // The tables are bound with both class and interface because both are requested:
    // ProdutoService asks for ProdutoRepositoryLocal, while the menu push asks for
    // IProdComposicaoItemRepositoryLocal.
    b.lazySingleton<ConfiguracaoIFoodRepositoryLocal, IConfiguracaoIFoodRepositoryLocal>();
    b.lazySingleton<ProdGrupoRepositoryLocal, IProdGrupoRepositoryLocal>();
    b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
    b.lazySingleton<ProdComplementoRepositoryLocal, IProdComplementoRepositoryLocal>();
    b.lazySingleton<ProdComplementoItemRepositoryLocal>();
    b.lazySingleton<SincronizacaoIFoodRepositoryLocal, ISincronizacaoIFoodRepositoryLocal>();
    b.lazySingleton<ProdComposicaoItemRepositoryLocal, IProdComposicaoItemRepositoryLocal>();
    b.lazySingleton<ProdFotoRepositoryLocal, IProdFotoRepositoryLocal>();
    // The cloud sync service is looked up with tryGet, here and in the product services below, so
    // these screens can still be built where the root offers none. The local repository is
    // mandatory.
    b.lazySingleton<ConfiguracaoIFoodService, IConfiguracaoIFoodService>([](Injector &i) {
        return std::make_shared<ConfiguracaoIFoodService>(i.get<ConfiguracaoIFoodRepositoryLocal>(),
                                                          i.tryGet<ICadastroSincService<ConfiguracaoIFoodDto>>());
    });
    b.lazySingleton<ProdGrupoService>([](Injector &i) {
        return std::make_shared<ProdGrupoService>(i.get<ProdGrupoRepositoryLocal>(), i.tryGet<GrupoSincService>());
    });
    b.lazySingleton<ProdFotoService>([](Injector &i) {
        return std::make_shared<ProdFotoService>(i.get<ProdFotoRepositoryLocal>(), i.tryGet<ProdFotoSincService>());
    });
    b.lazySingleton<ProdutoService, IProdutoService>([](Injector &i) {
        return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), i.tryGet<IProdutoSincService>(),
                                                i.get<ProdComposicaoItemRepositoryLocal>());
    });
    // Takes just its table, with no sync service, unlike the other product services bound here.
    b.lazySingleton<ProdComplementoService>(
        [](Injector &i) { return std::make_shared<ProdComplementoService>(i.get<ProdComplementoRepositoryLocal>()); });
    b.lazySingleton<ProdComposicaoItemService>([](Injector &i) {
        return std::make_shared<ProdComposicaoItemService>(i.get<ProdComposicaoItemRepositoryLocal>(),
                                                           i.tryGet<ProdComposicaoItemSincService>());
    });
    b.lazySingleton<ProdComplementoItemService, IProdComplementoItemService>([](Injector &i) {
        return std::make_shared<ProdComplementoItemService>(i.get<ProdComplementoItemRepositoryLocal>(),
                                                            i.tryGet<ICadastroSincService<ProdComplementoItemDto>>());
    });
}
}  // namespace

// The local tables and the iFood services come first, then what only the screens use: the merchant
// service and the two controllers.
void ConfiguracaoIFoodModule::binds(modular::Binds &b) {
    using modular::Injector;
    bindCadastrosLocais(b);
    bindSincronizacaoIFood(b);
    b.lazySingleton<MerchantIFoodService, IMerchantIFoodService>(
        [](Injector &i) { return std::make_shared<MerchantIFoodService>(i.get<IConfiguracaoIFoodService>()); });
    // AppController and the devices service may be absent. The controller checks both pointers
    // before use, so a new use of either needs the same check.
    b.lazySingleton<ConfiguracaoIFoodController>([](Injector &i) {
        return std::make_shared<ConfiguracaoIFoodController>(i.get<IConfiguracaoIFoodService>(), i.get<ISincronizacaoIFoodService>(),
                                                             i.get<IMerchantIFoodService>(), i.get<ICatalogIFoodService>(),
                                                             i.tryGet<AppController>(), i.tryGet<IDispositivoClienteService>());
    });
    b.lazySingleton<CardapioIFoodController>([](Injector &i) {
        auto app = i.tryGet<AppController>();
        // The callback holds the app weakly, so the menu controller doesn't keep AppController
        // alive. If the app is gone, or was never bound, lock() gives null and the answer is
        // false. The flag is read at each call, so switching the centralised base on or off later
        // is seen without building the controller again.
        std::weak_ptr<AppController> fraco = app;
        return std::make_shared<CardapioIFoodController>(i.get<IProdutoService>(), i.get<ISincronizacaoIFoodService>(), [fraco] {
            auto a = fraco.lock();
            return a && a->baseCentralizada.ativada.value();
        });
    });
}

// Each route makes its page through paginaComControlador, which hands over a shared controller
// that the page then owns a share of.
void ConfiguracaoIFoodModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfiguracaoIFoodController>(
            [](std::shared_ptr<ConfiguracaoIFoodController> c) { return new ConfiguracaoIFoodPage(std::move(c)); });
    });
    // Must stay in step with the "./cardapio_ifood" that
    // ConfiguracaoIFoodController::acessarCardapio pushes relative to the settings screen.
    r.child(QStringLiteral("/") + QStringLiteral("cardapio_ifood"), [](const modular::RouteArgs &) {
        return paginaComControlador<CardapioIFoodController>(
            [](std::shared_ptr<CardapioIFoodController> c) { return new CardapioIFoodPage(std::move(c)); });
    });
}

/*
 * Wires the label scale settings together: repository, service, product picker and controller are
 * bound here, and the root route builds the page around a controller.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_module.h"

#include "app/modules/administrativo/balanca_etiquetadora_config/pages/config_balanca_etiquetadora_page.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/seletor_produtos_rota.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/os/paths.h"

void ConfigBalancaEtiquetadoraModule::binds(modular::Binds &b) {
    b.lazySingleton<ConfigBalancaEtiquetadoraRepositoryLocal, IConfigBalancaEtiquetadoraRepositoryLocal>();
    // The synchronization service is requested with tryGet, unlike the other dependencies, and the
    // temporary directory is passed in from here.
    b.lazySingleton<ConfigBalancaEtiquetadoraService, IConfigBalancaEtiquetadoraService>([](modular::Injector &i) {
        return std::make_shared<ConfigBalancaEtiquetadoraService>(
            i.get<ConfigBalancaEtiquetadoraRepositoryLocal>(), i.tryGet<IConfigBalancaEtiquetadoraSincService>(),
            i.get<IProdutoService>(), os::Paths::tempDir());
    });
    b.lazySingleton<SeletorProdutosRota, ISeletorProdutosBalancaEtiquetadora>();
    // The controller carries one page's state (busy flag, store, products), so this function
    // builds a new one each time it runs. It passes no closing function and no exporter: the
    // exporter falls back to TxtUtils::exportar, and the closing can be supplied later through
    // servirPagina.
    b.factory<ConfigBalancaEtiquetadoraController>([](modular::Injector &i) {
        return std::make_shared<ConfigBalancaEtiquetadoraController>(
            i.get<IConfigBalancaEtiquetadoraService>(), i.get<ISeletorProdutosBalancaEtiquetadora>());
    });
}

void ConfigBalancaEtiquetadoraModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfigBalancaEtiquetadoraController>(
            [](auto c) { return new ConfigBalancaEtiquetadoraPage(std::move(c)); });
    });
}

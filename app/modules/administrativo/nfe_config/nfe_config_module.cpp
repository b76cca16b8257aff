/*
 * Wires the fiscal settings into the modular container: the registers for authorised XML access
 * and financial institutions, the controller, and the two pages that use it. The registers are
 * lazy singletons shared by those who resolve them, while the controller comes from a factory.
 * Each route asks paginaComControlador for a controller and hands it to its page, so the bindings
 * have to be in place before a route is opened.
 */
#include "app/modules/administrativo/nfe_config/nfe_config_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/autorizacao_obter_xml_service.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page_primeiros_passos.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/navigator.h"

void NfeConfigModule::binds(modular::Binds &b) {
    // The authorised-XML register; the sync service is the cloud layer's.
    b.lazySingleton<AutorizacaoObterXmlRepositoryLocal, IAutorizacaoObterXmlRepositoryLocal>();
    // The local repository is required, but the sync service is fetched with tryGet, so the
    // register also works when no sync service is bound.
    b.lazySingleton<AutorizacaoObterXmlService, IAutorizacaoObterXmlService>([](modular::Injector &i) {
        return std::make_shared<AutorizacaoObterXmlService>(i.get<AutorizacaoObterXmlRepositoryLocal>(),
                                                            i.tryGet<IAutorizacaoObterXmlSincService>());
    });
    b.lazySingleton<InstituicaoFinanceiraRepositoryLocal, IInstituicaoFinanceiraRepositoryLocal>();
    b.lazySingleton<InstituicaoFinanceiraService, IInstituicaoFinanceiraService>([](modular::Injector &i) {
        return std::make_shared<InstituicaoFinanceiraService>(i.get<InstituicaoFinanceiraRepositoryLocal>(),
                                                              i.tryGet<IInstituicaoFinanceiraSincService>());
    });
    // A factory, not a singleton: each resolution builds a fresh controller, so unsaved edits from
    // one visit do not turn up in the next.
    b.factory<NfeConfigController>([](modular::Injector &i) {
        std::shared_ptr<IDispositivoSerieNfceService> dispositivos = i.get<IDispositivoSerieNfceService>();
        // Wraps the shared institution service for this controller alone; the wrapper is new each
        // time, the register behind it is not.
        auto instituicoes = std::make_shared<InstituicaoFinanceiraPosService>(i.get<IInstituicaoFinanceiraService>());
        return std::make_shared<NfeConfigController>(i.get<INfeConfigService>(), i.tryGet<INotaFiscalService>(),
                                                     dispositivos, *i.get<AppController>(),
                                                     i.tryGet<IDadosEmpresaService>(), instituicoes, i.get<IAutorizacaoObterXmlService>());
    });
}

void NfeConfigModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<NfeConfigController>([](auto c) { return new NfeConfigPage(std::move(c)); });
    });
    r.child(QStringLiteral("/nfe_config_primeiros_passos"), [](const modular::RouteArgs &) {
        return paginaComControlador<NfeConfigController>(
            [](auto c) { return new NfeConfigPagePrimeirosPassos(std::move(c)); });
    });
}

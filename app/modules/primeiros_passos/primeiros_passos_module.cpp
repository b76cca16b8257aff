#include "app/modules/primeiros_passos/primeiros_passos_module.h"

#include "app/app_controller.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_module.h"
#include "platform/async/na_ui.h"
#include "platform/modular/modular.h"

void PrimeirosPassosModule::binds(modular::Binds &b) {
    b.lazySingleton<PrimeirosPassosController>([servicos = servicos_](modular::Injector &i) {
        PrimeirosPassosController::Servicos s = servicos;
        if (!s.dadosEmpresa) s.dadosEmpresa = i.get<IDadosEmpresaService>();
        if (!s.appConfig) s.appConfig = i.get<IAppConfigService>();
        if (!s.baseCentralizada) s.baseCentralizada = i.get<IBaseCentralizadaService>();
        if (!s.operador) s.operador = i.get<IOperadorService>();
        // An interrupted first cloud load is resumed where it stopped.
        if (!s.sincronizacaoInicial)
            s.sincronizacaoInicial = [base = s.baseCentralizada](LoadingDialogController &dialog, const BaseCentralizadaDto &dto) {
                base->realizarSincronizacaoInicial(dialog, dto);
            };
        // The device information the app read at start still holds the old identity.
        if (!s.serialAplicativoNovo)
            s.serialAplicativoNovo = [](const QString &serial) {
                async::naUi([&] {
                    if (auto app = modular::Modular::tryGet<AppController>()) app->setSerialAplicativo(serial);
                });
            };
        return std::make_shared<PrimeirosPassosController>(std::move(s));
    });
}

void PrimeirosPassosModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        return new PrimeirosPassosPage(modular::Modular::get<PrimeirosPassosController>());
    });
    r.module("/erro_inicializacao_app", std::make_shared<ErroInicializacaoAppModule>());
}

/*
 * Builds the company form's controller from its services and opens the page on it. The controller
 * receives plain functions for the work outside the form, such as reloading tables, refreshing
 * global state and opening routes, and so does not know the navigator.
 */
#include "app/modules/administrativo/dados_empresa/dados_empresa_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_page.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "platform/modular/route_data.h"

void DadosEmpresaModule::binds(modular::Binds &b) {
    b.factory<DadosEmpresaController>([](modular::Injector &i) {
        DadosEmpresaController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        // Optional: without it recarregarNcm returns without doing anything.
        std::shared_ptr<IAppConfigService> appConfig = i.tryGet<IAppConfigService>();
        // Captures the shared pointers by value, because the function runs long after the injector
        // reference is gone.
        s.recarregarNcm = [appConfig, empresa = s.dadosEmpresa](const QString &uf) {
            if (!appConfig) return;
            // Through the service: loads run one at a time and the state saved last stays.
            std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), appConfig, empresa)
                ->fillNcmConfigAsync(uf);
        };
        s.carregarDadosEmpresa = [] {
            // Looked up at call time and skipped when there is no app controller.
            if (auto app = modular::Modular::tryGet<AppController>()) app->carregarDadosEmpresa();
        };
        s.abrir = [](const QString &rota, const QVariant &data) { modular::Modular::to().push(rota, data); };
        // catalogoHabilitado and fechar stay unset: the controller takes the first as off, and the
        // page supplies the second.
        return std::make_shared<DadosEmpresaController>(std::move(s));
    });
}

void DadosEmpresaModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &a) {
        return new DadosEmpresaPage(modular::Modular::get<DadosEmpresaController>(),
                                    modular::routeData<DadosEmpresaArgsPage>(a.data).value_or(DadosEmpresaArgsPage{}));
    });
}

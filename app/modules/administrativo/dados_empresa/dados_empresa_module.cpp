#include "app/modules/administrativo/dados_empresa/dados_empresa_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_page.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/shared/data_loader/ncm_config_data_loader.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QThreadPool>

void DadosEmpresaModule::binds(modular::Binds &b) {
    b.factory<DadosEmpresaController>([](modular::Injector &i) {
        DadosEmpresaController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        std::shared_ptr<IAppConfigService> appConfig = i.tryGet<IAppConfigService>();
        s.recarregarNcm = [appConfig](const QString &uf) {
            if (!appConfig) return;
            QThreadPool::globalInstance()->start([appConfig, uf] {
                try {
                    NcmConfigDataLoader(appConfig).updateIbptaxFromCsvFile(uf);
                } catch (const std::exception &e) {
                    qWarning("Carga da tabela de NCM: %s", e.what());
                }
            });
        };
        s.carregarDadosEmpresa = [] {
            if (auto app = modular::Modular::tryGet<AppController>()) app->carregarDadosEmpresa();
        };
        s.abrir = [](const QString &rota, const QVariant &data) { modular::Modular::to().push(rota, data); };
        s.fechar = [] { modular::Modular::to().pop(); };
        return std::make_shared<DadosEmpresaController>(std::move(s));
    });
}

void DadosEmpresaModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &a) {
        return new DadosEmpresaPage(modular::Modular::get<DadosEmpresaController>(),
                                    a.data.value<DadosEmpresaArgsPage>());
    });
}

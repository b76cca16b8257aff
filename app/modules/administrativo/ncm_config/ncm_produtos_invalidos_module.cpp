#include "app/modules/administrativo/ncm_config/ncm_produtos_invalidos_module.h"

#include "app/modules/administrativo/ncm_config/pages/ncm_produtos_invalidos_page.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void NcmProdutosInvalidosModule::binds(modular::Binds &b) {
    b.lazySingleton<NcmConfigService, INcmConfigService>([](modular::Injector &i) {
        return std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), i.tryGet<IAppConfigService>(),
                                                  i.tryGet<IDadosEmpresaService>(), i.get<IProdutoService>());
    });
    b.factory<NcmProdutosInvalidosController>(
        [](modular::Injector &i) { return std::make_shared<NcmProdutosInvalidosController>(i.get<INcmConfigService>()); });
}

void NcmProdutosInvalidosModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<NcmProdutosInvalidosController>([](auto c) { return new NcmProdutosInvalidosPage(std::move(c)); });
    });
}

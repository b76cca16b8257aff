#include "app/modules/integracoes/delivery/submodules/catalogo_online/catalogo_online_bindings.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "platform/modular/modular.h"

namespace {

// The application state, looked up when used: it is built from these services.
std::shared_ptr<AppController> app() { return modular::Modular::tryGet<AppController>(); }

}  // namespace

void registrarCatalogoOnline(modular::Binds &b) {
    b.lazySingleton<IntegracoesPedidoErrorRepositoryLocal>();
    b.lazySingleton<IntegracoesPedidoErrorService, IIntegracoesPedidoErrorService>([](modular::Injector &i) {
        return std::make_shared<IntegracoesPedidoErrorService>(i.get<IntegracoesPedidoErrorRepositoryLocal>());
    });

    b.lazySingleton<ConfiguracaoCatalogoRepositoryLocal>();
    b.lazySingleton<ConfiguracaoCatalogoFormasPagamentoService, IConfiguracaoCatalogoFormasPagamentoService>(
        [](modular::Injector &i) {
            return std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(i.get<ConfiguracaoCatalogoRepositoryLocal>());
        });
    b.lazySingleton<ConfiguracaoCatalogoService, IConfiguracaoCatalogoService, IMenuDigitalConfigSource>(
        [](modular::Injector &i) {
            ConfiguracaoCatalogoService::Contexto c;
            auto empresa = i.get<IDadosEmpresaService>();
            c.dadosEmpresa = [empresa] { return empresa->getFirst(); };
            c.pararAvisoSonoroCatalogo = [] {
                if (auto a = app()) a->avisoSonoroController->stop(EnumIntegrador::catalogoOnline, true);
            };
            c.polling = []() -> std::shared_ptr<IPollingCatalogoOnlineService> {
                auto a = app();
                return a ? a->pollingCatalogoOnline : nullptr;
            };
            return std::make_shared<ConfiguracaoCatalogoService>(
                i.get<ConfiguracaoCatalogoRepositoryLocal>(), i.get<ConfiguracaoCatalogoFormasPagamentoService>(),
                std::dynamic_pointer_cast<ProdutoService>(i.get<IProdutoService>()), std::move(c),
                i.tryGet<ICadastroSincService<ConfiguracaoCatalogoDto>>());
        });
}

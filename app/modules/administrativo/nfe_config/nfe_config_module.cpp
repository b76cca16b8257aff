#include "app/modules/administrativo/nfe_config/nfe_config_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page_primeiros_passos.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/navigator.h"

namespace {

// Until the authorised-XML register is bound by the root module.
class AutorizacaoObterXmlServiceVazio : public IAutorizacaoObterXmlService {
public:
    std::vector<AutorizacaoObterXmlDto> getAll() const override { return {}; }
    AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto r) override { return r; }
    AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto r, Transaction &) override { return r; }
};

}  // namespace

void NfeConfigModule::binds(modular::Binds &b) {
    b.factory<NfeConfigController>([](modular::Injector &i) {
        std::shared_ptr<IDispositivoSerieNfceService> dispositivos = i.tryGet<IDispositivoSerieNfceService>();
        if (!dispositivos) dispositivos = std::make_shared<DispositivoSerieNfceServiceVazio>();
        std::shared_ptr<IInstituicaoFinanceiraPosService> instituicoes = i.tryGet<IInstituicaoFinanceiraPosService>();
        if (!instituicoes) instituicoes = std::make_shared<InstituicaoFinanceiraPosServiceVazio>();
        std::shared_ptr<IAutorizacaoObterXmlService> autorizadas = i.tryGet<IAutorizacaoObterXmlService>();
        if (!autorizadas) autorizadas = std::make_shared<AutorizacaoObterXmlServiceVazio>();
        return std::make_shared<NfeConfigController>(i.get<INfeConfigService>(), i.tryGet<INotaFiscalService>(),
                                                     dispositivos, *i.get<AppController>(),
                                                     i.tryGet<IDadosEmpresaService>(), instituicoes, autorizadas);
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

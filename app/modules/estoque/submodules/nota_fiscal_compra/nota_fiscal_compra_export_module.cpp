/*
 * Registers the purchase invoice repository and service as singletons built on first use, and
 * exports both to the modules that import this one. The service is put together by hand from
 * whatever the injector can find: an absent collaborator is left empty, an absent cloud side is
 * replaced by a substitute, and the local repository is fetched as a requirement. Company data and
 * certificate are passed as functions that ask the application controller at each call, so the
 * service works with the current values.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_export_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dfe_config/dfe_config_module.h"
#include "app/modules/estoque/submodules/entrada/entrada_export_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

std::vector<std::shared_ptr<modular::Module>> NotaFiscalCompraExportModule::imports() {
    return {std::make_shared<EntradaExportModule>(), std::make_shared<DfeConfigModule>()};
}

void NotaFiscalCompraExportModule::binds(modular::Binds &b) {
    b.lazySingleton<NotaFiscalCompraRepositoryLocal, INotaFiscalCompraRepositoryLocal>().exported();
    b.lazySingleton<NotaFiscalCompraService, INotaFiscalCompraService>([](modular::Injector &i) {
         auto sinc = i.tryGet<INotaFiscalCompraSincService>();
         NotaFiscalCompraDependencias d;
         d.nfeConfig = i.tryGet<INfeConfigRepositoryLocal>();
         d.enderecos = i.tryGet<INFeWebServiceConfigurationService>();
         d.dfeConfig = i.tryGet<IDfeConfigService>();
         d.entradas = i.tryGet<IEntradaRepositoryLocal>();
         d.ajustes = i.tryGet<ProdAjusteEstoqueRepositoryLocal>();
         d.ambiente = i.tryGet<INotaFiscalAmbiente>();
         // With no application controller bound, both functions keep their defaults; with one that
         // has since gone, they exist and answer nullopt.
         if (auto app = i.tryGet<AppController>()) {
             // Held weakly, so this long-lived service does not keep the application controller
             // alive.
             std::weak_ptr<AppController> fraco = app;
             d.empresa = [fraco]() -> std::optional<DadosEmpresaDto> {
                 auto a = fraco.lock();
                 return a ? a->dadosEmpresa.value() : std::nullopt;
             };
             d.certificado = [fraco]() -> std::optional<ostrel::Certificate> {
                 auto a = fraco.lock();
                 return a ? a->certificadoDigital() : std::nullopt;
             };
         }
         return std::make_shared<NotaFiscalCompraService>(i.get<NotaFiscalCompraRepositoryLocal>(),
                                                          // The root's cloud side; without one a cloud write is refused.
                                                          sinc ? sinc : std::make_shared<NotaFiscalCompraSincServiceAusente>(),
                                                          std::move(d));
     }).exported();
}

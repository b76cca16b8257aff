#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_export_module.h"

#include "app/modules/estoque/submodules/entrada/entrada_export_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

std::vector<std::shared_ptr<modular::Module>> NotaFiscalCompraExportModule::imports() {
    return {std::make_shared<EntradaExportModule>()};
}

void NotaFiscalCompraExportModule::binds(modular::Binds &b) {
    b.lazySingleton<NotaFiscalCompraRepositoryLocal, INotaFiscalCompraRepositoryLocal>().exported();
    // Until the wire records of invoices exist, a cloud write is refused.
    b.lazySingleton<NotaFiscalCompraSincServiceAusente, INotaFiscalCompraSincService>().exported();
    b.lazySingleton<NotaFiscalCompraService, INotaFiscalCompraService>([](modular::Injector &i) {
         return std::make_shared<NotaFiscalCompraService>(i.get<NotaFiscalCompraRepositoryLocal>(),
                                                          i.get<INotaFiscalCompraSincService>());
     }).exported();
}

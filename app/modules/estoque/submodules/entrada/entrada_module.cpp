/*
 * Mounts manual entry and entry from a purchase invoice as child modules, each under its own path
 * and built when the routes are set up.
 */
#include "app/modules/estoque/submodules/entrada/entrada_module.h"

#include "app/modules/estoque/submodules/entrada_manual/entrada_manual_module.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/entrada_nota_fiscal_compra_module.h"

void EntradaModule::routes(modular::RouteTable &r) {
    r.module(QStringLiteral("/entrada_manual"), std::make_shared<EntradaManualModule>());
    r.module(QStringLiteral("/entrada_nota_fiscal_compra"), std::make_shared<EntradaNotaFiscalCompraModule>());
}

#pragma once

#include "platform/modular/injector.h"

// What a module binds so that its screens can move items between services.
// The counter's module calls it from PdvModule::binds, after its sale
// repository and IVendaService:
//
//     venda_item_transferencia::binds(b);
//
// Bound here:
//   - VendaItemTransferenciaRepositoryLocal, also as IVendaItemTransferenciaRepositoryLocal
//     and IVendaItemTransferenciaGravacao (the writer VendaService needs to store a merge);
//   - VendaItemTransferenciaService as IVendaItemTransferenciaService;
//   - TaxaServicoRepositoryLocal as ITaxaServicoRepositoryLocal (the fees of a new table sale);
//   - VendaTransferenciaService (the move), over the bound IVendaRepositoryLocal and
//     IVendaService, the cloud sale service when one is bound, and this terminal's
//     device code from AppController;
//   - TransferirProdutosController: one instance for the module's life; it asks for
//     IMesaComandaService at each opening (bound while the tables board is started).
//
// The counter's "Transferir produtos" action then opens the dialog:
//
//     auto c = modular::Modular::get<TransferirProdutosController>();
//     if (TransferirProdutosDialog::show(ctx, c, venda->toDto()).value_or(false)) ...  // read the sale again
namespace venda_item_transferencia {
void binds(modular::Binds &b);
}

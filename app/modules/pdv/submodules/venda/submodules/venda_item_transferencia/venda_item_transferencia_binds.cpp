/*
 * Registers what the item move needs as lazy singletons in the module's injector. Factories fetch
 * their dependencies from the injector when they run, using get for those they require and tryGet
 * for those that may be absent. The controller is not given the move service itself but two
 * callbacks, one that runs the move and one that looks up the tables service.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/venda_item_transferencia_binds.h"

#include "app/app_controller.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/services/venda_item_transferencia_service.h"

namespace venda_item_transferencia {

void binds(modular::Binds &b) {
    // One registration answers for the class and both interfaces, so the reader and the writer of
    // transfer records are the same object.
    b.lazySingleton<VendaItemTransferenciaRepositoryLocal, IVendaItemTransferenciaRepositoryLocal,
                    IVendaItemTransferenciaGravacao>();
    b.lazySingleton<VendaItemTransferenciaService, IVendaItemTransferenciaService>([](modular::Injector &i) {
        return std::make_shared<VendaItemTransferenciaService>(i.get<IVendaItemTransferenciaRepositoryLocal>());
    });
    b.lazySingleton<TaxaServicoRepositoryLocal, ITaxaServicoRepositoryLocal>();
    b.lazySingleton<VendaTransferenciaService>([](modular::Injector &i) {
        // The cloud sale service is optional, hence tryGet: without one, the move service is still
        // built.
        VendaTransferenciaService::Dependencias d(i.get<IVendaRepositoryLocal>(), i.get<IVendaService>(),
                                                  i.get<IVendaItemTransferenciaGravacao>(), i.tryGet<IVendaSincService>());
        d.taxas = i.get<ITaxaServicoRepositoryLocal>();
        // A new table sale carries this terminal's code, not the first terminal's.
        if (auto app = i.tryGet<AppController>())
            d.codigoDispositivo = [weak = std::weak_ptr<AppController>(app)] {
                // The code is read at each call, so a later change of it is followed. The weak
                // pointer avoids keeping AppController alive from inside this service; once it is
                // gone, the code falls back to 1.
                const auto a = weak.lock();
                return a ? a->baseCentralizada.codigoDispositivo.value() : 1;
            };
        return std::make_shared<VendaTransferenciaService>(std::move(d));
    });
    b.lazySingleton<TransferirProdutosController>([](modular::Injector &i) {
        auto transferencia = i.get<VendaTransferenciaService>();
        // The lookup below runs long after this factory has returned, so it keeps the injector's
        // address; the injector must outlive the controller's use of it.
        modular::Injector *injector = &i;
        // The first callback holds the move service by shared pointer and so keeps it alive. The
        // second asks again at each call, so a tables service bound after the controller was made
        // is still found, and its absence has to be expected.
        return std::make_shared<TransferirProdutosController>(
            [transferencia](std::vector<ItemTransferencia> itens, const DestinoTransferencia &destino,
                            const VendaTransferenciaService::ConferirComNuvem &conferir) {
                transferencia->transferirItens(std::move(itens), destino, conferir);
            },
            [injector] { return injector->tryGet<IMesaComandaService>(); });
    });
}

}  // namespace venda_item_transferencia

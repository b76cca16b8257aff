/*
 * Looks up the controller of the board already open and, through it, takes one sale off that
 * board. Lookup, search and deletion happen in one go on the UI thread, and only the bool comes
 * back to the calling thread.
 */
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_quadro_aberto.h"

#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "platform/async/na_ui.h"
#include "platform/modular/modular.h"

namespace delivery_quadro_aberto {

std::shared_ptr<DeliveryController> controladorAberto() {
    auto &injector = modular::Modular::injector();
    if (!injector.isStarted<DeliveryModule>() || !injector.isCached<DeliveryController>()) return nullptr;
    return injector.tryGet<DeliveryController>();
}

bool excluirCanceladoPeloIFood(const VendaDto &venda) {
    auto excluir = [&venda] {
        const auto quadro = controladorAberto();
        if (!quadro || !venda.base.id) return false;
        for (const auto &p : quadro->pedidos.value())
            if (p->base.value().id == venda.base.id) {
                // The loop ends with the deletion, so it never goes on over a list that has just
                // changed.
                quadro->deletePedido(p);
                return true;
            }
        return false;
    };
    bool excluido = false;
    // excluido and venda are captured by reference, so the call has to finish before this function
    // returns.
    async::naUi([&] { excluido = excluir(); });
    return excluido;
}

}  // namespace delivery_quadro_aberto

#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <memory>

class DeliveryController;

namespace delivery_quadro_aberto {

// The open board's controller: the delivery module active and its board
// shown (the controller already made). None otherwise; never makes one.
std::shared_ptr<DeliveryController> controladorAberto();

// An order iFood cancelled leaves the open delivery board (the delivery
// module active) through the board's own deletion. False, with nothing done,
// when no board is open or it does not list the sale. Callable from any
// thread: the board's work runs on the UI thread, its failure reaches the caller.
bool excluirCanceladoPeloIFood(const VendaDto &venda);

}  // namespace delivery_quadro_aberto

#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"

std::string DeliveryPedidoController::toString() const {
    std::string s = "pedido: ";
    if (pedido.value()) pedido.value()->appendTexto(s);
    else s += "null";
    s += "\nisLoading: ";
    s += isLoading.value() ? "true" : "false";
    return s;
}

/*
 * Sets the open order between raising and lowering the loading flag, and writes the controller's
 * state out as text.
 */
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"

void DeliveryPedidoController::load(VendaPtr v) {
    setIsLoading(true);
    struct Fim {
        DeliveryPedidoController &c;
        ~Fim() { c.setIsLoading(false); }
    } fim{*this};
    // fim is destroyed after this assignment, so observers get the new order before isLoading
    // falls.
    setPedido(std::move(v));
}

std::string DeliveryPedidoController::toString() const {
    std::string s = "pedido: ";
    if (pedido.value()) pedido.value()->appendTexto(s);
    else s += "null";
    s += "\nisLoading: ";
    s += isLoading.value() ? "true" : "false";
    s += "\nvalorRestante: " + QString::number(valorRestante(), 'g', 15).toStdString();
    return s;
}

#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QProperty>

#include <string>

// The one order the board shows in detail (the panel beside the list, or
// the order page); shared by the board's screens and its controller.
class DeliveryPedidoController {
public:
    DeliveryPedidoController() = default;
    DeliveryPedidoController(const DeliveryPedidoController &) = delete;
    DeliveryPedidoController &operator=(const DeliveryPedidoController &) = delete;

    // None empties the panel.
    void setPedido(VendaPtr v) { pedido = std::move(v); }
    void setIsLoading(bool v) { isLoading = v; }
    // The order page's load: the flag is down again even when setting fails.
    void load(VendaPtr v);
    double valorRestante() const { return pedido.value() ? pedido.value()->valorRestante() : 0.0; }
    std::string toString() const;

    QProperty<VendaPtr> pedido;
    QProperty<bool> isLoading{false};
};

#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPropertyNotifier>
#include <QWidget>

class DeliveryController;
class DeliveryPedidoController;

// The open order in detail: it follows the order controller's order and
// redraws when that changes.
class DeliveryPedidoWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryPedidoWidget(DeliveryController *controller, DeliveryPedidoController *pedidoController,
                         QWidget *parent = nullptr);
    ~DeliveryPedidoWidget() override;

private:
    void redesenhar();

    DeliveryController *controller_;
    DeliveryPedidoController *pedidoController_;
    VendaPtr pedido_;
    QPropertyNotifier seguePedido_;
};

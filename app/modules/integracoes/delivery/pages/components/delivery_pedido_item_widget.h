#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QWidget>

class DeliveryController;

// One order on the board's list: a card that slides to reveal its actions.
// It holds the sale it shows, so a reload of the board never leaves it on a
// freed store.
class DeliveryPedidoItemWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryPedidoItemWidget(VendaPtr pedido, DeliveryController *controller, QWidget *parent = nullptr);
    ~DeliveryPedidoItemWidget() override;

    const VendaPtr &pedido() const { return pedido_; }

signals:
    // A tap on the card that was not a slide.
    void tocado(VendaPtr pedido);

private:
    VendaPtr pedido_;
    DeliveryController *controller_;
};

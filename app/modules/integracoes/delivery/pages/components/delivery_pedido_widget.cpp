#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"

#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"

DeliveryPedidoWidget::DeliveryPedidoWidget(DeliveryController *controller, DeliveryPedidoController *pedidoController,
                                           QWidget *parent)
    : QWidget(parent), controller_(controller), pedidoController_(pedidoController) {
    setObjectName(QStringLiteral("DeliveryPedidoWidget"));
    seguePedido_ = pedidoController_->pedido.addNotifier([this] { redesenhar(); });
    redesenhar();
}

DeliveryPedidoWidget::~DeliveryPedidoWidget() = default;

void DeliveryPedidoWidget::redesenhar() { pedido_ = pedidoController_->pedido.value(); }

#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"

#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"

DeliveryPedidoItemWidget::DeliveryPedidoItemWidget(VendaPtr pedido, DeliveryController *controller, QWidget *parent)
    : QWidget(parent), pedido_(std::move(pedido)), controller_(controller) {
    setObjectName(QStringLiteral("DeliveryPedidoItemWidget"));
}

DeliveryPedidoItemWidget::~DeliveryPedidoItemWidget() = default;

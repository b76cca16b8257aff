#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_delivery.h"

#include <QString>

#include <vector>

// A reason for cancelling an order, with the code iFood expects. Several
// texts appear twice (below 800 and from 800 on): a reason is its code.
struct DeliveryPedidoMotivoCancelamento {
    int codigo = 0;
    QString descricao;
    bool operator==(const DeliveryPedidoMotivoCancelamento &) const = default;

    // Every reason, in stored order.
    static const std::vector<DeliveryPedidoMotivoCancelamento> &values();
    // Codes below 800 / from 800 on, each sorted by text without accents.
    static const std::vector<DeliveryPedidoMotivoCancelamento> &valuesDeliveryPlaced();
    static const std::vector<DeliveryPedidoMotivoCancelamento> &valuesDeliveryConfirmed();
    // The list offered for an order in `status`: placed for `aberto`, confirmed otherwise.
    static const std::vector<DeliveryPedidoMotivoCancelamento> &paraStatus(std::optional<EnumDeliveryPedidoStatus> status);
};

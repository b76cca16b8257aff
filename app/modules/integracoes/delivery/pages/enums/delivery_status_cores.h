#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_delivery.h"

#include <QColor>

#include <optional>

// The colours the board paints a delivery order with: the palette's shade
// 600 and that shade at 10 % behind it. A cancelled order is red whatever
// its status; an order without status is blue grey.
inline QColor getStatusPrimaryColor(std::optional<EnumDeliveryPedidoStatus> status, bool cancelado) {
    if (cancelado) return QColor(0xE5, 0x39, 0x35);
    if (!status) return QColor(0x54, 0x6E, 0x7A);
    switch (*status) {
    case EnumDeliveryPedidoStatus::aguardandoConfirmacao: return QColor(0x39, 0x49, 0xAB);
    case EnumDeliveryPedidoStatus::aberto: return QColor(0x00, 0xAC, 0xC1);
    case EnumDeliveryPedidoStatus::emPreparo: return QColor(0xFB, 0x8C, 0x00);
    case EnumDeliveryPedidoStatus::prontoParaRetirar:
    case EnumDeliveryPedidoStatus::prontoParaEntregar: return QColor(0x1E, 0x88, 0xE5);
    case EnumDeliveryPedidoStatus::saiuParaEntrega: return QColor(0x8E, 0x24, 0xAA);
    case EnumDeliveryPedidoStatus::finalizado: return QColor(0x43, 0xA0, 0x47);
    }
    return QColor(0x54, 0x6E, 0x7A);
}

inline QColor getStatusSecondaryColor(std::optional<EnumDeliveryPedidoStatus> status, bool cancelado) {
    // Without status the light background is blue grey's shade 500.
    QColor c = (!cancelado && !status) ? QColor(0x60, 0x7D, 0x8B) : getStatusPrimaryColor(status, cancelado);
    c.setAlphaF(0.1f);
    return c;
}

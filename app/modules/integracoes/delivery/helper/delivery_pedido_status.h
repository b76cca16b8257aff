#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_delivery.h"

#include <QString>

#include <optional>

class VendaStore;

// The forward step of a delivery order and what it asks for on the way.
namespace delivery_status {

// The status after `atual`; none after `finalizado`. Without a status the
// order counts as new (`aberto` comes next).
std::optional<EnumDeliveryPedidoStatus> proximoStatus(std::optional<EnumDeliveryPedidoStatus> atual,
                                                      std::optional<EnumDeliveryTipoEntrega> tipoEntrega);
// The action text of a next status ("" for none).
QString descricao(std::optional<EnumDeliveryPedidoStatus> proximo);
// A live order offers its next action while it has delivery data, is not
// finished, not deleted and not cancelled by iFood.
bool existeProximaAcao(const VendaStore &venda);
// Whether moving to `destino` offers to send a payment order to a terminal.
bool ofereceOrdemPagamento(EnumDeliveryPedidoStatus destino, std::optional<EnumDeliveryMomentoCobranca> momento,
                           std::optional<EnumDeliveryFormaPagamentoEntrega> forma);

}  // namespace delivery_status

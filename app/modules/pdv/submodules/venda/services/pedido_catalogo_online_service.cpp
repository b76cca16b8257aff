#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"

#include "app/shared/api/catalogo_online_api.h"

void PedidoCatalogoOnlineMenuDigitalService::cancelarPedido(const VendaDto &venda) {
    if (!venda.delivery || !venda.delivery->idCatalogoOnline || venda.delivery->idCatalogoOnline->isEmpty())
        return;
    const QString token = token_ ? token_().value_or(QString()) : QString();
    CatalogoOnlineApi::Json headers = {{"contaDigitalToken", token.toStdString()}};
    // The order id comes from the catalogue: it stays one path segment.
    CatalogoOnlineApi::delete_(QStringLiteral("/pedidos/") + Api::encodeSegment(*venda.delivery->idCatalogoOnline),
                               std::nullopt, headers);
}

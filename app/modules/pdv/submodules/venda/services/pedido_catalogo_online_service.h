#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <functional>
#include <optional>

// Orders that came from the online catalogue or the digital menu, as seen by
// the sale: cancelling one at its origin.
class IPedidoCatalogoOnlineMenuDigitalService {
public:
    virtual ~IPedidoCatalogoOnlineMenuDigitalService() = default;
    // Nothing for a sale without an online-catalogue order id; failures pass on.
    virtual void cancelarPedido(const VendaDto &venda) = 0;
};

class PedidoCatalogoOnlineMenuDigitalService : public IPedidoCatalogoOnlineMenuDigitalService {
public:
    // `tokenContaDigital`: the digital-account token of the settings, none when there is none.
    explicit PedidoCatalogoOnlineMenuDigitalService(std::function<std::optional<QString>()> tokenContaDigital)
        : token_(std::move(tokenContaDigital)) {}
    void cancelarPedido(const VendaDto &venda) override;

private:
    std::function<std::optional<QString>()> token_;
};

#pragma once

#include "platform/modular/module.h"

#include <QDateTime>

#include <functional>

// The delivery board's bindings: the open-order store, the delivery service
// and the board's controller, which is also what the counter's delivery
// payment page finds as the board (IDeliveryPedidos). One controller per
// visit of the module.
class DeliveryModule : public modular::Module {
public:
    // The clock of the boards made from now on; empty gives the system's.
    static void setAgoraForTesting(std::function<QDateTime()> agora);
    // Reloads the open board, if there is one (UI thread); its failures are
    // only logged, as the pollers that call it have no screen.
    static void recarregarQuadroAberto();

    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
